<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="LOC_DEVICE_OFFLINE_DESCRIPTION">
        <source>LOC_DEVICE_OFFLINE_DESCRIPTION</source>
        <translation>Can't reach the service. Check your connection and try again.</translation>
    </message>
    <message id="LOC_NET_ERR_RETRY">
        <source>LOC_NET_ERR_RETRY</source>
        <translation>Retry</translation>
    </message>
    <message id="LOC_VERSION_TOO_LOW_MEDIA_BLOCK">
        <source>LOC_VERSION_TOO_LOW_MEDIA_BLOCK</source>
        <translation>[This content needs a newer version of the app.]</translation>
    </message>
    <message id="LOC_COMING_SOON">
        <source>LOC_COMING_SOON</source>
        <translation>Coming soon</translation>
    </message>
    <message id="LOC_INPUT_MENU_COPY">
        <source>LOC_INPUT_MENU_COPY</source>
        <translation>Copy</translation>
    </message>
    <message id="LOC_INPUT_MENU_CUT">
        <source>LOC_INPUT_MENU_CUT</source>
        <translation>Cut</translation>
    </message>
    <message id="LOC_INPUT_MENU_PASTE">
        <source>LOC_INPUT_MENU_PASTE</source>
        <translation>Paste</translation>
    </message>
    <message id="LOC_INPUT_MENU_SELECT_ALL">
        <source>LOC_INPUT_MENU_SELECT_ALL</source>
        <translation>Select all</translation>
    </message>
</context>
</TS>
