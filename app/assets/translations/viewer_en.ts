<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="LOC_PLAIN">
        <source>LOC_PLAIN</source>
        <translation>Plain</translation>
    </message>
    <message id="LOC_FRAME">
        <source>LOC_FRAME</source>
        <translation>Wireframe</translation>
    </message>
    <message id="LOC_TEXTURE">
        <source>LOC_TEXTURE</source>
        <translation>Textured</translation>
    </message>
    <message id="LOC_EDIT">
        <source>LOC_EDIT</source>
        <translation>Edit</translation>
    </message>
    <message id="LOC_DOWNLOAD">
        <source>LOC_DOWNLOAD</source>
        <translation>Download</translation>
    </message>
    <message id="LOC_AR">
        <source>LOC_AR</source>
        <translation>AR</translation>
    </message>
    <message id="LOC_INFO">
        <source>LOC_INFO</source>
        <translation>Details</translation>
    </message>
    <message id="LOC_FAIL_TO_LOAD_DATA">
        <source>LOC_FAIL_TO_LOAD_DATA</source>
        <translation>Couldn&apos;t load it. Please try again.</translation>
    </message>
    <message id="LOC_FPS_LOW_HINT">
        <source>LOC_FPS_LOW_HINT</source>
        <translation>This device is drawing slowly, so the view may stutter.</translation>
    </message>
    <message id="LOC_EDIT_BG_AND_TEXTURE">
        <source>LOC_EDIT_BG_AND_TEXTURE</source>
        <translation>Background and texture</translation>
    </message>
    <message id="LOC_MODEL_FORMAT_RICHTXT">
        <source>LOC_MODEL_FORMAT_RICHTXT</source>
        <translation>Download as</translation>
    </message>
</context>
</TS>
