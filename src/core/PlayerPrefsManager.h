#pragma once

#include <string>
#include <string_view>

namespace dischost {

/// The preferences, as the host and the scripts share them. Main thread only.
///
/// The `User` forms put the stored user id in front of the key, with nothing between them.
class PlayerPrefsManager {
public:
    using Key = std::string_view;

    static constexpr Key COUNTRY = "country";
    static constexpr Key LANGUAGE = "language";
    static constexpr Key USER_CLASSIFY = "user_classify";
    static constexpr Key USER_ID = "user_id";
    static constexpr Key FIREBASE_TOKEN = "FIREBASE_TOKEN";
    static constexpr Key FIREBASE_TOKEN_UPLOADED = "FIREBASE_TOKEN_UPLOADED";
    static constexpr Key HOTFIX_START_TIME = "HOTFIX_START_TIME";
    /// The repair flag: at 1, the next content check copies the packaged content again.
    static constexpr Key ASSETS_FILE_DIRTY = "ASSET_FILE_DIRTY";
    static constexpr Key NEW_DEVICE = "NEW_DEVICE";
    static constexpr Key NEW_BEE = "newbee";
    static constexpr Key FIRST_LOGIN = "FIRST_LOGIN";
    static constexpr Key DEVICE_CODE = "DEVICE_CODE";
    static constexpr Key DEVICE_LOGIN_FB = "DEVICE_LOGIN_FB";
    static constexpr Key NEED_RECALL_COIN = "NEED_RECALL_COIN";
    static constexpr Key FB_USER_ID = "FB_USER_ID";
    static constexpr Key CLEAR_ALL_LOCAL_DATA = "CLEAR_ALL_LOCAL_DATA";
    static constexpr Key ADJUST_FRAME_TIMES = "ADJUST_FRAME_TIMES";
    static constexpr Key ADJUST_FRAME_LAST_VALUE = "ADJUST_FRAME_LAST_VALUE";
    static constexpr Key FIRST_INSTALL_DATE = "FirstInstallDate";
    static constexpr Key SOUND_SWITCH = "soundswitch";
    static constexpr Key B_IN_GAME = "ingame";
    static constexpr Key PURCHASE_TIMES = "PURCHASE_TIMES";

    /// Two keys that the scripts may change.
    static std::string& CAMPAIGN();
    static std::string& CAMPAIGN_ID();

    static int GetInt(Key key, int defaultValue = 0);
    static float GetFloat(Key key, float defaultValue = 0);
    static std::string GetString(Key key, std::string_view defaultValue = {});
    static void SetInt(Key key, int value);
    static void SetFloat(Key key, float value);
    static void SetString(Key key, std::string_view value);

    static int GetUserInt(Key key, int defaultValue) { return GetInt(OfUser(key), defaultValue); }
    static float GetUserFloat(Key key, float defaultValue) { return GetFloat(OfUser(key), defaultValue); }
    static std::string GetUserString(Key key, std::string_view defaultValue)
    {
        return GetString(OfUser(key), defaultValue);
    }
    static void SetUserInt(Key key, int value) { SetInt(OfUser(key), value); }
    static void SetUserFloat(Key key, float value) { SetFloat(OfUser(key), value); }
    static void SetUserString(Key key, std::string_view value) { SetString(OfUser(key), value); }

    static bool HasKey(Key key);
    static void Clear(Key key);
    /// The host's own keys go too.
    static void ClearAll();
    static void Save();

private:
    static std::string OfUser(Key key) { return GetString(USER_ID).append(key); }
};

} // namespace dischost
