<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="LOC_CANCEL">
        <source>LOC_CANCEL</source>
        <translation>Cancel</translation>
    </message>
    <message id="LOC_CONFIRM">
        <source>LOC_CONFIRM</source>
        <translation>Confirm</translation>
    </message>
</context>
</TS>
