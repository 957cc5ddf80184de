#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dischost {

/// Shares a text and files with another Android application. A failure of the Android side throws.
class NativeShare {
public:
    using Text = const std::string&;
    using Paths = const std::optional<std::vector<std::string>>&;

    /// These two share only if `package` is installed, and tell "FacebookController.WhatsAppCallback" whether it is.
    static void Share(Text package, Text body, Text filePath, Text url, Text subject, Text mimeType, bool chooser,
                      Text chooserTitle);
    static void ShareMultiple(Text package, Text body, Paths filePaths, Text url, Text subject, Text mimeType,
                              bool chooser, Text chooserTitle);
    /// Writes the built-in picture to "WhatsAppShare.jpg" in the data folder first. Files take the place of `url`.
    static void ShareAndroid(Text package, Text body, Text subject, Text url, Paths filePaths, Text mimeType,
                             bool chooser, Text chooserTitle);

    /// False when the question fails.
    static bool DectectInstalled_Android(Text package);
};

class NativeUtils {
public:
    /// Opens the mail application on a new message.
    static void SendAndroidEmail(const std::string& address, const std::string& title, const std::string& message);
};

} // namespace dischost
