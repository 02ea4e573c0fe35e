<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>rig_offer</name>
    <message id="LOC_PRE_RIG_TITLE">
        <source>LOC_PRE_RIG_TITLE</source>
        <translation>Bring your model to life</translation>
    </message>
    <message id="LOC_PRE_RIG_CONTENT">
        <source>LOC_PRE_RIG_CONTENT</source>
        <translation>Rigging gives the model a skeleton, so it can walk, run, dance and play every preset animation.</translation>
    </message>
    <message id="LOC_PRE_RIG_PROGRESS">
        <source>LOC_PRE_RIG_PROGRESS</source>
        <translation>Binding the skeleton...</translation>
    </message>
    <message id="LOC_PRE_RIG_BUTTON">
        <source>LOC_PRE_RIG_BUTTON</source>
        <translation>Rig the model</translation>
    </message>
    <message id="LOC_SELECT_ANIM_TITLE">
        <source>LOC_SELECT_ANIM_TITLE</source>
        <translation>Choose an animation</translation>
    </message>
    <message id="LOC_SELECT_ANIM_ADD">
        <source>LOC_SELECT_ANIM_ADD</source>
        <translation>Add to the model</translation>
    </message>
</context>
</TS>
