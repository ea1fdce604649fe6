#pragma once
// The splash screen shown beside the start: the bitmap file WIN.INI names for the edition
// (MyOwnSplashScreen in [PDOXWIN] or [PFWRuntime], a DOS path), or a picture of Paradox's
// own when the entry is empty or the file is no readable picture. It is a window of the
// station (class PDOXSPLASH), shows for about a second and closes by itself; nothing of
// the start waits for it.

#include "platform/paradox/desktop/Edition.h"

#include <QPixmap>

namespace paradox {

QPixmap SplashPicture(Edition edition);

// Shows the splash; it frees itself once closed.
void ShowSplash(Edition edition);

} // namespace paradox
