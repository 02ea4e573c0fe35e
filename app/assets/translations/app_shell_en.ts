<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="LOC_STARTUP_TAGLINE">
        <source>LOC_STARTUP_TAGLINE</source>
        <translation>Turn any photo into a 3D model</translation>
    </message>
    <message id="LOC_TAB_HOME">
        <source>LOC_TAB_HOME</source>
        <translation>Home</translation>
    </message>
    <message id="LOC_TAB_EDIT">
        <source>LOC_TAB_EDIT</source>
        <translation>Edit</translation>
    </message>
    <message id="LOC_TAB_CREATE">
        <source>LOC_TAB_CREATE</source>
        <translation>Create</translation>
    </message>
    <message id="LOC_TAB_MINE">
        <source>LOC_TAB_MINE</source>
        <translation>Mine</translation>
    </message>
    <message id="LOC_PLACEHOLDER_HOME">
        <source>LOC_PLACEHOLDER_HOME</source>
        <translation>Featured works, events and the gallery will appear here.</translation>
    </message>
    <message id="LOC_WELCOME_TO_QUORB">
        <source>LOC_WELCOME_TO_QUORB</source>
        <translation>Welcome to Quorb</translation>
    </message>
    <message id="LOC_WELCOME_DESC">
        <source>LOC_WELCOME_DESC</source>
        <translation>Pick a photo and get a detailed 3D model of it in minutes.</translation>
    </message>
    <message id="LOC_WELCOME_HEADER_2">
        <source>LOC_WELCOME_HEADER_2</source>
        <translation>Bring your models to life</translation>
    </message>
    <message id="LOC_WELCOME_DESC_2">
        <source>LOC_WELCOME_DESC_2</source>
        <translation>Rig a model with one tap and play dozens of preset animations on it.</translation>
    </message>
    <message id="LOC_WELCOME_HEADER_3">
        <source>LOC_WELCOME_HEADER_3</source>
        <translation>Compose and share scenes</translation>
    </message>
    <message id="LOC_WELCOME_DESC_3">
        <source>LOC_WELCOME_DESC_3</source>
        <translation>Place your models in a scene, take a photo and restyle it, then share or download.</translation>
    </message>
    <message id="LOC_GET_STARTED">
        <source>LOC_GET_STARTED</source>
        <translation>Get started</translation>
    </message>
    <message id="LOC_CONTINUE">
        <source>LOC_CONTINUE</source>
        <translation>Continue</translation>
    </message>
    <message id="LOC_PRIVACTY_HINT">
        <source>LOC_PRIVACTY_HINT</source>
        <translation>By continuing you agree to the %s and the %s.</translation>
    </message>
    <message id="LOC_USER_TERMS">
        <source>LOC_USER_TERMS</source>
        <translation>End-User Licence Agreement</translation>
    </message>
    <message id="LOC_PRIVACY_POLICY">
        <source>LOC_PRIVACY_POLICY</source>
        <translation>Privacy Policy</translation>
    </message>
    <message id="LOC_PRIVACY_PAGE_TITLE">
        <source>LOC_PRIVACY_PAGE_TITLE</source>
        <translation>Your privacy</translation>
    </message>
    <message id="LOC_PRIVACY_PAGE_BODY">
        <source>LOC_PRIVACY_PAGE_BODY</source>
        <translation>Quorb signs you in with an anonymous device identity: there is no user name or password. The photos you choose are uploaded only to generate your models, and the models you create are stored with your account so that you can open them again.

Usage statistics help us improve the app; they never contain your photos or the sign-in token. You can read the full privacy policy on our website.</translation>
    </message>
</context>
</TS>
