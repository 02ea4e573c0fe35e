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
    <!-- photo view -->
    <message id="LOC_SIZE">
        <source>LOC_SIZE</source>
        <translation>Size</translation>
    </message>
    <message id="LOC_PLAIN_PHOTO">
        <source>LOC_PLAIN_PHOTO</source>
        <translation>Photo</translation>
    </message>
    <message id="LOC_PLEASE_PLACE_ITEMS_FIRST">
        <source>LOC_PLEASE_PLACE_ITEMS_FIRST</source>
        <translation>Place a model in the scene first</translation>
    </message>
    <message id="LOG_IMG_CREATE_START">
        <source>LOG_IMG_CREATE_START</source>
        <translation>Restyling started: the picture will appear among your images</translation>
    </message>
    <!-- edit tab, saved scenes and ground picker -->
    <message id="LOC_EDIT_SELECT_MODEL">
        <source>LOC_EDIT_SELECT_MODEL</source>
        <translation>Choose one of your models</translation>
    </message>
    <message id="LOC_EDIT_MY_SCENES">
        <source>LOC_EDIT_MY_SCENES</source>
        <translation>My scenes</translation>
    </message>
    <message id="LOC_TASK_PLACE_CREATE">
        <source>LOC_TASK_PLACE_CREATE</source>
        <translation>New scene</translation>
    </message>
    <message id="LOC_TASK_PLACE_LIST_TITLE">
        <source>LOC_TASK_PLACE_LIST_TITLE</source>
        <translation>Choose a ground</translation>
    </message>
</context>
</TS>
