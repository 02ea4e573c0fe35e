<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="LOC_LIKE_TITLE">
        <source>LOC_LIKE_TITLE</source>
        <translation>Enjoying your 3D models?</translation>
    </message>
    <message id="LOC_LIKE_CONTENT">
        <source>LOC_LIKE_CONTENT</source>
        <translation>A quick rating helps us keep improving. It only takes a moment.</translation>
    </message>
    <message id="LOC_LIKE_CONFIRM">
        <source>LOC_LIKE_CONFIRM</source>
        <translation>Rate us</translation>
    </message>
    <message id="LOC_LIKE_LATER">
        <source>LOC_LIKE_LATER</source>
        <translation>Maybe later</translation>
    </message>
    <message id="LOC_MODEL_UPGRADE_TITLE">
        <source>LOC_MODEL_UPGRADE_TITLE</source>
        <translation>A better model is here</translation>
    </message>
    <message id="LOC_MODEL_UPGRADE_CONTENT">
        <source>LOC_MODEL_UPGRADE_CONTENT</source>
        <translation>Switch your photo-to-model generations to the new version for sharper shapes and cleaner textures.</translation>
    </message>
    <message id="LOC_MODEL_UPGRADE_CHANGE">
        <source>LOC_MODEL_UPGRADE_CHANGE</source>
        <translation>Switch to the new version</translation>
    </message>
    <message id="LOC_SWITCH_MODEL_SUCCESS_HINT">
        <source>LOC_SWITCH_MODEL_SUCCESS_HINT</source>
        <translation>Model version switched</translation>
    </message>
</context>
</TS>
