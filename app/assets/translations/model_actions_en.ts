<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="LOC_SAVE_FAILED">
        <source>LOC_SAVE_FAILED</source>
        <translation>The file could not be saved there.</translation>
    </message>
    <message id="LOC_AR_NEEDS_PHONE">
        <source>LOC_AR_NEEDS_PHONE</source>
        <translation>AR needs a phone: the model file is saved instead.</translation>
    </message>
    <message id="LOC_ROTATION_ANGLE">
        <source>LOC_ROTATION_ANGLE</source>
        <translation>Rotation</translation>
    </message>
    <message id="LOC_AR_LENGTH">
        <source>LOC_AR_LENGTH</source>
        <translation>Length</translation>
    </message>
    <message id="LOC_AR_WIDTH">
        <source>LOC_AR_WIDTH</source>
        <translation>Width</translation>
    </message>
    <message id="LOC_AR_HEIGHT">
        <source>LOC_AR_HEIGHT</source>
        <translation>Height</translation>
    </message>
    <message id="LOC_AR_PLACE_HINT">
        <source>LOC_AR_PLACE_HINT</source>
        <translation>Move your phone slowly to find a surface, then tap to place the model.</translation>
    </message>
    <message id="LOC_AR_PLACE_ERROR_HINT">
        <source>LOC_AR_PLACE_ERROR_HINT</source>
        <translation>No surface found here. Try a flat, well-lit area.</translation>
    </message>
    <message id="LOC_CHECK">
        <source>LOC_CHECK</source>
        <translation>View</translation>
    </message>
    <message id="LOC_RE_DOWNLOAD">
        <source>LOC_RE_DOWNLOAD</source>
        <translation>Try again</translation>
    </message>
    <message id="LOC_AR_INFO">
        <source>LOC_AR_INFO</source>
        <translation>See your model in your room</translation>
    </message>
    <message id="LOC_TURN_ON_AR">
        <source>LOC_TURN_ON_AR</source>
        <translation>View in AR</translation>
    </message>
    <message id="LOC_AR_MEASURE">
        <source>LOC_AR_MEASURE</source>
        <translation>Measure it</translation>
    </message>
    <message id="LOC_AR_MEASURE_HINT">
        <source>LOC_AR_MEASURE_HINT</source>
        <translation>Place the model on a surface to see its real length, width and height.</translation>
    </message>
    <message id="LOC_AR_HINT">
        <source>LOC_AR_HINT</source>
        <translation>Point your camera at the floor or a table, then move the model with one finger and turn it with two.</translation>
    </message>
    <message id="LOC_BONE_BINDING">
        <source>LOC_BONE_BINDING</source>
        <translation>Rigging</translation>
    </message>
    <message id="LOC_EDIT_BACKGROUND">
        <source>LOC_EDIT_BACKGROUND</source>
        <translation>New background</translation>
    </message>
    <message id="LOC_EDIT_BACKGROUND_DESC">
        <source>LOC_EDIT_BACKGROUND_DESC</source>
        <translation>Put the model in front of a picture of your choice.</translation>
    </message>
    <message id="LOC_EDIT_TEXTURE">
        <source>LOC_EDIT_TEXTURE</source>
        <translation>New texture</translation>
    </message>
    <message id="LOC_EDIT_TEXTURE_DESC">
        <source>LOC_EDIT_TEXTURE_DESC</source>
        <translation>Paint the model anew from a reference image.</translation>
    </message>
    <message id="LOC_EDIT_ANIMATION">
        <source>LOC_EDIT_ANIMATION</source>
        <translation>Animations</translation>
    </message>
    <message id="LOC_EDIT_ANIMATION_DESC">
        <source>LOC_EDIT_ANIMATION_DESC</source>
        <translation>Rig the model and make it walk, dance or wave.</translation>
    </message>
    <message id="LOC_TEXTURE_MODEL_NOT_SUPPORTED">
        <source>LOC_TEXTURE_MODEL_NOT_SUPPORTED</source>
        <translation>This model cannot get a new texture.</translation>
    </message>
    <message id="LOC_COPY_PROMPT_SUCCESSFULLY">
        <source>LOC_COPY_PROMPT_SUCCESSFULLY</source>
        <translation>Prompt copied</translation>
    </message>
    <message id="LOC_REPORT_SUCCESSFUL">
        <source>LOC_REPORT_SUCCESSFUL</source>
        <translation>Thanks, we will look into it.</translation>
    </message>
    <message id="LOC_SURE_YOU_WANT_TO_DELETE_THIS_MODEL">
        <source>LOC_SURE_YOU_WANT_TO_DELETE_THIS_MODEL</source>
        <translation>Delete this model? This cannot be undone.</translation>
    </message>
    <message id="LOC_DELETE">
        <source>LOC_DELETE</source>
        <translation>Delete</translation>
    </message>
    <message id="LOC_INVALID_TASK_INFORMATION">
        <source>LOC_INVALID_TASK_INFORMATION</source>
        <translation>This model's information is missing.</translation>
    </message>
    <message id="LOC_DELETING_MODEL">
        <source>LOC_DELETING_MODEL</source>
        <translation>Deleting the model...</translation>
    </message>
    <message id="LOC_MODEL_DELETED_SUCCESSFULLY">
        <source>LOC_MODEL_DELETED_SUCCESSFULLY</source>
        <translation>Model deleted</translation>
    </message>
    <message id="LOC_GENERATION_DETAILS">
        <source>LOC_GENERATION_DETAILS</source>
        <translation>Generation details</translation>
    </message>
    <message id="LOC_PROMPT">
        <source>LOC_PROMPT</source>
        <translation>Prompt</translation>
    </message>
    <message id="LOC_MODEL_NAME">
        <source>LOC_MODEL_NAME</source>
        <translation>Name</translation>
    </message>
    <message id="LOC_CREATED_AT">
        <source>LOC_CREATED_AT</source>
        <translation>Created</translation>
    </message>
    <message id="LOC_FILE_FORMAT">
        <source>LOC_FILE_FORMAT</source>
        <translation>Format</translation>
    </message>
    <message id="LOC_FILE_SIZE">
        <source>LOC_FILE_SIZE</source>
        <translation>File size</translation>
    </message>
    <message id="LOC_FACE_LIMIT">
        <source>LOC_FACE_LIMIT</source>
        <translation>Face limit</translation>
    </message>
    <message id="LOC_MODEL_VERSION">
        <source>LOC_MODEL_VERSION</source>
        <translation>Model version</translation>
    </message>
    <message id="LOC_REPORT_MODEL">
        <source>LOC_REPORT_MODEL</source>
        <translation>Report this model</translation>
    </message>
    <message id="LOC_DELETE_MODEL">
        <source>LOC_DELETE_MODEL</source>
        <translation>Delete model</translation>
    </message>
</context>
</TS>
