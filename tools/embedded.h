// Files the tool carries in itself: the phrasebook's request files (tools/phrasebook/, in the
// order of their names) and the page template (tools/page/). Made at build time by embed.cmake.
#pragma once

#include <string>
#include <vector>

namespace say {

struct EmbeddedFile {
    std::string name;  // the file's name, without its folder
    std::string text;
};

const std::vector<EmbeddedFile>& phrasebookFiles();
const std::vector<EmbeddedFile>& pageFiles();

}  // namespace say
