/*
 * Answers Android calls on a desktop, where no Android side exists. Class, Activity and PlayerView
 * give a Facility, which answers the questions it knows and writes other calls to the Journal. New
 * gives a Record, a bag of JSON that callers fill and then pass to a Facility as an argument.
 * ToJson turns such arguments into plain data for the journal or for another record.
 */
#include "device/desktop/DesktopAndroid.h"

#include "device/desktop/Journal.h"
#include "device/desktop/Locale.h"
#include "engine/base/Application.h"
#include "engine/base/Global.h"
#include "engine/input/Keyboard.h"

#include <nlohmann/json.hpp>

namespace dischost {
namespace {

using Arguments = std::vector<AndroidValue>;

// Declared ahead because the list overload and Record use it, while its body needs Record to be
// complete.
Json ToJson(const AndroidValue& value);

Json ToJson(const Arguments& arguments)
{
    // Starts as an array so that a call without arguments is written as [] and not as null.
    Json list = Json::array();
    for (const AndroidValue& argument : arguments)
        list.push_back(ToJson(argument));
    return list;
}

/// An intent, a list, a map or an address: an object that is only its content.
struct Record final : AndroidObject {
    Json content;

    explicit Record(Json initial) : content(std::move(initial)) {}

    AndroidValue Call(const std::string& method, const Arguments& arguments) override
    {
        // The name's beginning decides: putExtra("k", 5) stores 5 under "k", setType("x") stores
        // "x" under "Type". These writers return null, so no further call can be chained to them;
        // any other name is read as a field.
        if (method == "add")
            content.push_back(ToJson(arguments.at(0)));
        else if (method.starts_with("put"))
            content[arguments.at(0).As<std::string>()] = ToJson(arguments.at(1));
        else if (method.starts_with("set"))
            content[method.substr(3)] = ToJson(arguments.at(0));
        else
            return Get(method);
        return {};
    }

    // Only numbers can be read back, such as the "y" that getSize stores; an absent field throws.
    AndroidValue Get(const std::string& field) override { return content.at(field).get<int>(); }
};

AndroidValue MakeRecord(Json content)
{
    return std::make_shared<Record>(std::move(content));
}

Json& ContentOf(const AndroidValue& value)
{
    // Gives the object's own content, not a copy, so that a Facility can fill in a caller's
    // record. A Facility in its place throws bad_cast.
    return dynamic_cast<Record&>(*value.As<std::shared_ptr<AndroidObject>>()).content;
}

Json ToJson(const AndroidValue& value)
{
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag;
    if (const auto* number = std::get_if<int>(&value))
        return *number;
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    return value.IsNull() ? Json() : ContentOf(value);
}

/// The activity, a class, or a part of the system. No two of them have a method of the same name.
struct Facility final : AndroidObject, std::enable_shared_from_this<Facility> {
    // Chained steps return the same object, so the journal names the class or activity that the
    // chain began with.
    std::string name;

    explicit Facility(std::string facilityName) : name(std::move(facilityName)) {}

    AndroidValue Call(const std::string& method, const Arguments& arguments) override
    {
        for (const char* step :
             {"getPackageManager", "getWindowManager", "getDefaultDisplay", "getDefault", "getInstance"})
            if (method == step)
                return shared_from_this();
        if (method == "isGooglePlayServicesAvailable" || method == "PackageInstalled")
            return false;
        if (method == "getLanguage")
            return LocaleLanguage().empty() ? AndroidValue() : LocaleLanguage();
        if (method == "getCurrencyCode")
            return LocaleCurrency();
        if (method == "parse")
            return MakeRecord(ToJson(arguments.at(0)));
        if (method == "createChooser")
            return MakeRecord({{"chooser", ToJson(arguments.at(1))}, {"intent", ToJson(arguments.at(0))}});

        const int height = Global<Application>().screenHeight;
        // Results go into the record passed in: with a screen 2000 high and a keyboard of 800, the
        // visible height is 1200.
        if (method == "getSize")
            ContentOf(arguments.at(0))["y"] = height;
        else if (method == "getWindowVisibleDisplayFrame")
            ContentOf(arguments.at(0))["height"] = height - Global<Keyboard>().height;
        else if (method != "getLaunchIntentForPackage")
            Global<Journal>().Write("android", method, {{"on", name}, {"arguments", ToJson(arguments)}});
        // For getLaunchIntentForPackage this null means, as on Android, that there is nothing to
        // launch.
        return {};
    }

    /// A constant stands for itself.
    AndroidValue Get(const std::string& field) override
    {
        return field == "isScreenRecordAvaliable" ? AndroidValue(false) : AndroidValue(field);
    }
};

} // namespace

AndroidValue DesktopAndroid::Class(const std::string& name)
{
    return std::make_shared<Facility>(name);
}

AndroidValue DesktopAndroid::New(const std::string& className)
{
    // A list must start as an array, so that it shows as [] even when nothing is added.
    return MakeRecord(className == "java.util.ArrayList" ? Json::array() : Json::object());
}

AndroidValue DesktopAndroid::Activity()
{
    return Class("activity");
}

AndroidValue DesktopAndroid::PlayerView()
{
    return Class("view");
}

} // namespace dischost
