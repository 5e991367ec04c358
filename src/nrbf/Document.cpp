#include "nrbf/Document.h"

namespace nrbf {

const std::string& Document::libraryOf(const ClassInfo& c) const {
    static const std::string none;
    return c.library < 0 ? none : libraries[static_cast<std::size_t>(c.library)].name;
}

}  // namespace nrbf
