#pragma once
// Message boxes as the core sees them: one request (icon, caption, text,
// buttons) and one answer. The window layer shows real boxes; tests record
// the requests and answer from a script.
#include <string>

namespace kobaru {

enum class BoxIcon { None, Information, Error };
enum class BoxButtons { Ok, YesNo };

struct MessageBoxRequest {
    BoxIcon icon = BoxIcon::None;
    std::string caption;
    std::string text;
    BoxButtons buttons = BoxButtons::Ok;
    bool operator==(const MessageBoxRequest&) const = default;
};

class IMessageBoxes {
public:
    virtual ~IMessageBoxes() = default;
    // Shows the box modally; true when it was closed with Yes (or OK).
    virtual bool ShowBox(const MessageBoxRequest& request) = 0;
};

}  // namespace kobaru
