// Reads the shipped files that need no display: data tables, layouts, languages and the configuration.
#pragma once

#include "base/file.h"
#include "base/value.h"
#include "common/enc.h"

namespace gm {

/// Paths are relative to the "res" folder; one that would leave it names no file. Cheap to copy.
class DataFiles {
public:
    explicit DataFiles(Path folder, Cipher enc = {}) : folder_(std::move(folder)), enc_(std::move(enc)) {}

    /// The full path; empty for a path that leaves the folder.
    Path getFileName(std::string_view path) const;
    bool fileExists(std::string_view path) const;
    std::optional<std::string> getResString(std::string_view path) const;

    /// The JSON of a plain or enciphered file; absent when it is missing or blank. Throws, naming the file, when it
    /// is malformed.
    Value readObjfromFile(std::string_view path) const;
    /// The same, but a missing or blank file throws too.
    Value requireObj(std::string_view path) const;

    const Cipher& enc() const { return enc_; }

private:
    Path folder_;
    Cipher enc_;
};

}  // namespace gm
