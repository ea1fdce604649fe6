#pragma once
// A profile (INI) file by name; a name without a directory is in the Windows directory.

#include "platform/vcl/ShortString.h"

#include <vector>

namespace vcl {

struct TIniEntry {
    ShortString section, ident, value;
};

class TIniFile {
public:
    explicit TIniFile(const ShortString& fileName);
    const ShortString& FileName() const { return fileName_; }
    ShortString ReadString(const ShortString& section, const ShortString& ident,
                           const ShortString& defaultValue) const;
    // Raises Exception "Unable to write to %s" with the file's full name on failure.
    void WriteString(const ShortString& section, const ShortString& ident,
                     const ShortString& value);
    // Every entry, in order, in one change of the file (written and synced once, and only
    // when an entry changes it): all of them or none. Raises as WriteString.
    void WriteStrings(const std::vector<TIniEntry>& entries);

private:
    ShortString fileName_;
};

} // namespace vcl
