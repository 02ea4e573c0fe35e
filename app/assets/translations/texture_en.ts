<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>texture</name>
    <message id="LOC_TEX_GENERATION_TITLE">
        <source>LOC_TEX_GENERATION_TITLE</source>
        <translation>New texture</translation>
    </message>
    <message id="LOC_TEX_EMPTY_HINT">
        <source>LOC_TEX_EMPTY_HINT</source>
        <translation>Choose a reference picture: its colours and materials become the model's new texture</translation>
    </message>
    <message id="LOC_TEX_PICK_IMAGE">
        <source>LOC_TEX_PICK_IMAGE</source>
        <translation>Choose a picture</translation>
    </message>
    <message id="LOC_TEX_HINT">
        <source>LOC_TEX_HINT</source>
        <translation>The shape stays as it is; the new model appears in My models</translation>
    </message>
    <message id="LOC_TEX_GENERATE">
        <source>LOC_TEX_GENERATE</source>
        <translation>Generate texture</translation>
    </message>
    <message id="LOC_TEX_GENERATING">
        <source>LOC_TEX_GENERATING</source>
        <translation>Generating…</translation>
    </message>
    <message id="LOC_PLEASE_SELECT_AN_IMAGE_FIRST">
        <source>LOC_PLEASE_SELECT_AN_IMAGE_FIRST</source>
        <translation>Please choose a picture first</translation>
    </message>
    <message id="LOC_NO_MODEL_SELECTED">
        <source>LOC_NO_MODEL_SELECTED</source>
        <translation>No model selected</translation>
    </message>
    <message id="LOC_TEXTURE_GENERATION_STARTED">
        <source>LOC_TEXTURE_GENERATION_STARTED</source>
        <translation>Texture generation started</translation>
    </message>
    <message id="LOC_FAILED_TO_START_TEXTURE_GENERATION">
        <source>LOC_FAILED_TO_START_TEXTURE_GENERATION</source>
        <translation>Could not start the texture generation</translation>
    </message>
    <message id="LOC_MY_MODELS_TITLE">
        <source>LOC_MY_MODELS_TITLE</source>
        <translation>Choose a model</translation>
    </message>
    <message id="LOC_MY_MODELS_EMPTY">
        <source>LOC_MY_MODELS_EMPTY</source>
        <translation>No finished models yet</translation>
    </message>
</context>
</TS>
