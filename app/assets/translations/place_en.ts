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
    <!-- scene page -->
    <message id="LOC_PLACE_TAP_HINT">
        <source>LOC_PLACE_TAP_HINT</source>
        <translation>Tap the ground to place the model</translation>
    </message>
    <message id="LOC_PLACE_LIGHT">
        <source>LOC_PLACE_LIGHT</source>
        <translation>Light</translation>
    </message>
    <message id="LOC_PLACE_RESET">
        <source>LOC_PLACE_RESET</source>
        <translation>Reset</translation>
    </message>
    <message id="LOC_RENDERING">
        <source>LOC_RENDERING</source>
        <translation>Render</translation>
    </message>
    <message id="LOC_PLACE_EXPORT">
        <source>LOC_PLACE_EXPORT</source>
        <translation>Export</translation>
    </message>
    <message id="LOC_PLACE_SAVE">
        <source>LOC_PLACE_SAVE</source>
        <translation>Save</translation>
    </message>
    <message id="LOC_PLACE_MOVE">
        <source>LOC_PLACE_MOVE</source>
        <translation>Move</translation>
    </message>
    <message id="LOC_PLACE_ROTATE">
        <source>LOC_PLACE_ROTATE</source>
        <translation>Rotate</translation>
    </message>
    <message id="LOC_PLACE_SCALE">
        <source>LOC_PLACE_SCALE</source>
        <translation>Scale</translation>
    </message>
    <message id="LOC_PLACE_DETAIL">
        <source>LOC_PLACE_DETAIL</source>
        <translation>Tilt</translation>
    </message>
    <message id="LOC_PLACE_DONE">
        <source>LOC_PLACE_DONE</source>
        <translation>Done</translation>
    </message>
    <message id="LOC_PLACE_MOVE_HINT">
        <source>LOC_PLACE_MOVE_HINT</source>
        <translation>Hold a model, then drag it</translation>
    </message>
    <message id="LOC_PLACE_ROTATE_HINT">
        <source>LOC_PLACE_ROTATE_HINT</source>
        <translation>Turn</translation>
    </message>
    <message id="LOC_PLACE_SCALE_HINT">
        <source>LOC_PLACE_SCALE_HINT</source>
        <translation>Size</translation>
    </message>
    <message id="LOC_PLACE_DETAIL_HINT">
        <source>LOC_PLACE_DETAIL_HINT</source>
        <translation>Tilt</translation>
    </message>
    <message id="LOC_EDIT_SAVE_SUCCESS">
        <source>LOC_EDIT_SAVE_SUCCESS</source>
        <translation>Saved</translation>
    </message>
    <message id="LOC_EDIT_EMPTY_ERROR">
        <source>LOC_EDIT_EMPTY_ERROR</source>
        <translation>Add a model to the scene first</translation>
    </message>
    <message id="LOC_IMG_CREATING_HINT">
        <source>LOC_IMG_CREATING_HINT</source>
        <translation>A picture is being made, please wait</translation>
    </message>
</context>
</TS>
