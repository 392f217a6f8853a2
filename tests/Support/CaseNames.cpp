/*
 * Turns a case description into a test name in one pass, holding back each underscore until
 * another letter or digit follows, so none starts or ends the name.
 */
#include "Support/CaseNames.h"

#include <cctype>

namespace Tollmere::Testing {

std::string TestNameOf(std::string_view description) {
    std::string name;
    bool gap = false;
    for (const char c : description) {
        // The cast is needed because isalnum is undefined for a negative char.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !name.empty()) {
                name += '_';
            }
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

}  // namespace Tollmere::Testing
