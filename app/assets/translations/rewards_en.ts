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
</context>
</TS>
