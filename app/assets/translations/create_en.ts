<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="LOC_DOWNLOAD_FAILED">
        <source>LOC_DOWNLOAD_FAILED</source>
        <translation>Saving failed</translation>
    </message>
    <message id="LOC_DOWNLOAD_SUCCESS">
        <source>LOC_DOWNLOAD_SUCCESS</source>
        <translation>Saved to your photos</translation>
    </message>
    <message id="LOC_PERMISSION_DENY">
        <source>LOC_PERMISSION_DENY</source>
        <translation>Permission denied. Allow access in the system settings.</translation>
    </message>
    <message id="LOC_PERMISSION_DENY_WITH_PARAM">
        <source>LOC_PERMISSION_DENY_WITH_PARAM</source>
        <translation>Permission denied: %1. Allow it in the system settings.</translation>
    </message>
</context>
</TS>
