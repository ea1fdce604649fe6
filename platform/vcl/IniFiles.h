#pragma once
// A profile (INI) file by name; a name without a directory is in the Windows directory.

#include "platform/vcl/ShortString.h"

namespace vcl {

class TIniFile {
public:
    explicit TIniFile(const ShortString& fileName);
    const ShortString& FileName() const { return fileName_; }
    ShortString ReadString(const ShortString& section, const ShortString& ident,
                           const ShortString& defaultValue) const;
    // Raises Exception "Unable to write to %s" with the file's full name on failure.
    void WriteString(const ShortString& section, const ShortString& ident,
                     const ShortString& value);

private:
    ShortString fileName_;
};

} // namespace vcl
