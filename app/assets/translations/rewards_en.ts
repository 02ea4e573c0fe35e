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
</context>
</TS>
