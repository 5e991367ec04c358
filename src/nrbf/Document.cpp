/*
 * Resolves a class's library index to the library's name.
 */
#include "nrbf/Document.h"

namespace nrbf {

std::string_view Document::libraryOf(const ClassInfo& c) const {
    return c.library < 0 ? std::string_view() : libraries[static_cast<std::size_t>(c.library)].name;
}

}  // namespace nrbf
