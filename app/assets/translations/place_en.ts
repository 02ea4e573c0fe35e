<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="LOC_CUSTOM_BG">
        <source>LOC_CUSTOM_BG</source>
        <translation>Custom background</translation>
    </message>
    <message id="LOC_IMG_DESC_HINT">
        <source>LOC_IMG_DESC_HINT</source>
        <translation>Describe the background you want</translation>
    </message>
</context>
</TS>
