<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="LOC_REWARD_AD_UNAVAILABLE">
        <source>LOC_REWARD_AD_UNAVAILABLE</source>
        <translation>Rewarded videos are not available right now. Please try again later.</translation>
    </message>
    <message id="LOC_REWARD_AD_IN_PROGRESS">
        <source>LOC_REWARD_AD_IN_PROGRESS</source>
        <translation>A rewarded video is already on its way.</translation>
    </message>
    <message id="LOC_REWARD_AD_NOT_COMPLETED">
        <source>LOC_REWARD_AD_NOT_COMPLETED</source>
        <translation>Watch the whole video to earn your credits.</translation>
    </message>
    <message id="LOC_REWARD_AD_LOAD_TIMEOUT">
        <source>LOC_REWARD_AD_LOAD_TIMEOUT</source>
        <translation>The video took too long to load. Please try again.</translation>
    </message>
    <message id="LOC_REWARD_AD_LOAD_FAILED">
        <source>LOC_REWARD_AD_LOAD_FAILED</source>
        <translation>The video could not be loaded. Please try again.</translation>
    </message>
    <message id="LOC_REWARD_AD_DISPLAY_FAILED">
        <source>LOC_REWARD_AD_DISPLAY_FAILED</source>
        <translation>The video could not be shown. Please try again.</translation>
    </message>
    <message id="LOC_REWARD_AD_VERIFYING">
        <source>LOC_REWARD_AD_VERIFYING</source>
        <translation>Checking your reward…</translation>
    </message>
    <message id="LOC_REWARD_AD_PAID">
        <source>LOC_REWARD_AD_PAID</source>
        <translation>+%1 credits added to your balance</translation>
    </message>
    <message id="LOC_REWARD_AD_EXPIRED">
        <source>LOC_REWARD_AD_EXPIRED</source>
        <translation>This reward has expired. Please watch another video.</translation>
    </message>
    <message id="LOC_REWARD_AD_NO_THANKS">
        <source>LOC_REWARD_AD_NO_THANKS</source>
        <translation>No thanks</translation>
    </message>
    <message id="LOC_REWARD_AD_ENTRY">
        <source>LOC_REWARD_AD_ENTRY</source>
        <translation>Watch a video for free credits</translation>
    </message>
    <message id="LOC_REWARD_AD_TITLE">
        <source>LOC_REWARD_AD_TITLE</source>
        <translation>Earn free credits</translation>
    </message>
    <message id="LOC_REWARD_AD_CONTENT">
        <source>LOC_REWARD_AD_CONTENT</source>
        <translation>Watch a short video and 25 credits go straight to your balance.</translation>
    </message>
    <message id="LOC_REWARD_AD_WATCH">
        <source>LOC_REWARD_AD_WATCH</source>
        <translation>Watch video</translation>
    </message>
    <message id="LOC_CHECKIN_TITLE">
        <source>LOC_CHECKIN_TITLE</source>
        <translation>Daily check-in</translation>
    </message>
    <message id="LOC_CHECKIN_CONTENT">
        <source>LOC_CHECKIN_CONTENT</source>
        <translation>Check in every day to collect free credits. Seven days in a row bring the biggest reward.</translation>
    </message>
    <message id="LOC_CHECKIN_BUTTON">
        <source>LOC_CHECKIN_BUTTON</source>
        <translation>Check in</translation>
    </message>
    <message id="LOC_CHECKIN_DAY_1">
        <source>LOC_CHECKIN_DAY_1</source>
        <translation>Day 1</translation>
    </message>
    <message id="LOC_CHECKIN_DAY_2">
        <source>LOC_CHECKIN_DAY_2</source>
        <translation>Day 2</translation>
    </message>
    <message id="LOC_CHECKIN_DAY_3">
        <source>LOC_CHECKIN_DAY_3</source>
        <translation>Day 3</translation>
    </message>
    <message id="LOC_CHECKIN_DAY_4">
        <source>LOC_CHECKIN_DAY_4</source>
        <translation>Day 4</translation>
    </message>
    <message id="LOC_CHECKIN_DAY_5">
        <source>LOC_CHECKIN_DAY_5</source>
        <translation>Day 5</translation>
    </message>
    <message id="LOC_CHECKIN_DAY_6">
        <source>LOC_CHECKIN_DAY_6</source>
        <translation>Day 6</translation>
    </message>
    <message id="LOC_CHECKIN_DAY_7">
        <source>LOC_CHECKIN_DAY_7</source>
        <translation>Day 7</translation>
    </message>
    <message id="LOC_VERSION_NUMBER">
        <source>LOC_VERSION_NUMBER</source>
        <translation>Version</translation>
    </message>
    <message id="LOC_SETTINGS">
        <source>LOC_SETTINGS</source>
        <translation>Settings</translation>
    </message>
    <message id="LOC_SETTINGS_LOGIN">
        <source>LOC_SETTINGS_LOGIN</source>
        <translation>Sign in again</translation>
    </message>
    <message id="LOC_SETTINGS_CHECKIN">
        <source>LOC_SETTINGS_CHECKIN</source>
        <translation>Daily check-in</translation>
    </message>
    <message id="LOC_SETTINGS_COLLECTIONS">
        <source>LOC_SETTINGS_COLLECTIONS</source>
        <translation>My collections</translation>
    </message>
    <message id="LOC_SETTINGS_LANGUAGE">
        <source>LOC_SETTINGS_LANGUAGE</source>
        <translation>Language</translation>
    </message>
    <message id="LOC_SETTINGS_TERMS">
        <source>LOC_SETTINGS_TERMS</source>
        <translation>Terms of Service</translation>
    </message>
    <message id="LOC_DEBUG_TITLE">
        <source>LOC_DEBUG_TITLE</source>
        <translation>Debug</translation>
    </message>
    <message id="LOC_DEBUG_TEST_REWARDED_AD">
        <source>LOC_DEBUG_TEST_REWARDED_AD</source>
        <translation>Test a rewarded ad</translation>
    </message>
    <message id="LOC_DEBUG_MEDIATION_DEBUGGER">
        <source>LOC_DEBUG_MEDIATION_DEBUGGER</source>
        <translation>Ad mediation debugger</translation>
    </message>
    <message id="LOC_DEBUG_TEST_TIKTOK_AD_REVENUE">
        <source>LOC_DEBUG_TEST_TIKTOK_AD_REVENUE</source>
        <translation>Send a test ad revenue event</translation>
    </message>
    <message id="LOC_DEBUG_TEST_TIKTOK_PARAMS">
        <source>LOC_DEBUG_TEST_TIKTOK_PARAMS</source>
        <translation>Send a test parameters event</translation>
    </message>
    <message id="LOC_LANGUAGE_FOLLOW_SYSTEM">
        <source>LOC_LANGUAGE_FOLLOW_SYSTEM</source>
        <translation>Follow the system</translation>
    </message>
    <message id="LOC_LANGUAGE_ENGLISH">
        <source>LOC_LANGUAGE_ENGLISH</source>
        <translation>English</translation>
    </message>
    <message id="LOC_LANGUAGE_CHINESE_SIMPLE">
        <source>LOC_LANGUAGE_CHINESE_SIMPLE</source>
        <translation>简体中文</translation>
    </message>
    <message id="LOC_LANGUAGE_CHINESE">
        <source>LOC_LANGUAGE_CHINESE</source>
        <translation>繁體中文</translation>
    </message>
    <message id="LOC_LANGUAGE_SPANISH">
        <source>LOC_LANGUAGE_SPANISH</source>
        <translation>Español</translation>
    </message>
    <message id="LOC_LANGUAGE_PORTUGUESE">
        <source>LOC_LANGUAGE_PORTUGUESE</source>
        <translation>Português</translation>
    </message>
    <message id="LOC_LANGUAGE_JAPANESE">
        <source>LOC_LANGUAGE_JAPANESE</source>
        <translation>日本語</translation>
    </message>
    <message id="LOC_LANGUAGE_KOREAN">
        <source>LOC_LANGUAGE_KOREAN</source>
        <translation>한국어</translation>
    </message>
    <message id="LOC_LANGUAGE_FRENCH">
        <source>LOC_LANGUAGE_FRENCH</source>
        <translation>Français</translation>
    </message>
    <message id="LOC_LANGUAGE_GERMAN">
        <source>LOC_LANGUAGE_GERMAN</source>
        <translation>Deutsch</translation>
    </message>
    <message id="LOC_LANGUAGE_CHANGED_SUCCESSFULLY">
        <source>LOC_LANGUAGE_CHANGED_SUCCESSFULLY</source>
        <translation>Language changed</translation>
    </message>
    <message id="LOC_MINE_MODELS">
        <source>LOC_MINE_MODELS</source>
        <translation>Models</translation>
    </message>
    <message id="LOC_MINE_PICTURES">
        <source>LOC_MINE_PICTURES</source>
        <translation>Pictures</translation>
    </message>
    <message id="LOC_MINE_MARKS">
        <source>LOC_MINE_MARKS</source>
        <translation>Bookmarks</translation>
    </message>
    <message id="LOC_MINE_EMPTY_MODELS">
        <source>LOC_MINE_EMPTY_MODELS</source>
        <translation>Your models will appear here.</translation>
    </message>
    <message id="LOC_MINE_EMPTY_PICTURES">
        <source>LOC_MINE_EMPTY_PICTURES</source>
        <translation>Pictures you collect will appear here.</translation>
    </message>
    <message id="LOC_MINE_EMPTY_MARKS">
        <source>LOC_MINE_EMPTY_MARKS</source>
        <translation>Bookmark models to find them here.</translation>
    </message>
</context>
</TS>
