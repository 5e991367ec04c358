#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Breaks UTF-8 text into lines no wider than maxWidth (0: break only at newlines). Lines break at
// spaces, and between any two CJK characters; a word wider than the line is cut between code
// points. Spaces at a break are dropped.
std::vector<std::string> breakLines(std::string_view text, int maxWidth,
                                    const std::function<int(const std::string&)>& width);

}  // namespace engine
