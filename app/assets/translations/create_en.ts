<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="LOC_BONE_BINDING">
        <source>LOC_BONE_BINDING</source>
        <translation>Rigging</translation>
    </message>
    <message id="LOC_CAMERA">
        <source>LOC_CAMERA</source>
        <translation>Camera</translation>
    </message>
    <message id="LOC_CHECK">
        <source>LOC_CHECK</source>
        <translation>View</translation>
    </message>
    <message id="LOC_COLLECT_SUCCESS">
        <source>LOC_COLLECT_SUCCESS</source>
        <translation>Added to your collection</translation>
    </message>
    <message id="LOC_CONFIRM_DELETE_PLACE">
        <source>LOC_CONFIRM_DELETE_PLACE</source>
        <translation>Delete this scene? This cannot be undone.</translation>
    </message>
    <message id="LOC_CREATE">
        <source>LOC_CREATE</source>
        <translation>Create</translation>
    </message>
    <message id="LOC_CREATE_HINT">
        <source>LOC_CREATE_HINT</source>
        <translation>Turn a photo, a sample or a generated image into a 3D model.</translation>
    </message>
    <message id="LOC_CREATE_IMG_FAILED">
        <source>LOC_CREATE_IMG_FAILED</source>
        <translation>The image could not be generated</translation>
    </message>
    <message id="LOC_CREATE_START">
        <source>LOC_CREATE_START</source>
        <translation>Creation started</translation>
    </message>
    <message id="LOC_CURRENT_FACES">
        <source>LOC_CURRENT_FACES</source>
        <translation>Current faces</translation>
    </message>
    <message id="LOC_DELETE">
        <source>LOC_DELETE</source>
        <translation>Delete</translation>
    </message>
    <message id="LOC_DETAILS">
        <source>LOC_DETAILS</source>
        <translation>Generation details</translation>
    </message>
    <message id="LOC_DOWNLOAD_FAILED">
        <source>LOC_DOWNLOAD_FAILED</source>
        <translation>Saving failed</translation>
    </message>
    <message id="LOC_DOWNLOAD_SUCCESS">
        <source>LOC_DOWNLOAD_SUCCESS</source>
        <translation>Saved to your photos</translation>
    </message>
    <message id="LOC_EDIT_IMAGE">
        <source>LOC_EDIT_IMAGE</source>
        <translation>Edit image</translation>
    </message>
    <message id="LOC_EDIT_IMG">
        <source>LOC_EDIT_IMG</source>
        <translation>Edit image</translation>
    </message>
    <message id="LOC_FACES_NOT_ENOUGH">
        <source>LOC_FACES_NOT_ENOUGH</source>
        <translation>Not enough room left in the scene for this model</translation>
    </message>
    <message id="LOC_FAIL_TO_CREATE">
        <source>LOC_FAIL_TO_CREATE</source>
        <translation>Creation failed, please try again</translation>
    </message>
    <message id="LOC_FAIL_TO_LOAD_DATA">
        <source>LOC_FAIL_TO_LOAD_DATA</source>
        <translation>Couldn&apos;t load it. Please try again.</translation>
    </message>
    <message id="LOC_GALLERY">
        <source>LOC_GALLERY</source>
        <translation>Gallery</translation>
    </message>
    <message id="LOC_GENERATE">
        <source>LOC_GENERATE</source>
        <translation>Generate</translation>
    </message>
    <message id="LOC_GENERATE_IMG">
        <source>LOC_GENERATE_IMG</source>
        <translation>Generate image</translation>
    </message>
    <message id="LOC_GENERATION_OPTIONS">
        <source>LOC_GENERATION_OPTIONS</source>
        <translation>Options</translation>
    </message>
    <message id="LOC_GENERATION_SETTINGS">
        <source>LOC_GENERATION_SETTINGS</source>
        <translation>Generation settings</translation>
    </message>
    <message id="LOC_IMAGE">
        <source>LOC_IMAGE</source>
        <translation>Image</translation>
    </message>
    <message id="LOC_IMAGE_MODEL">
        <source>LOC_IMAGE_MODEL</source>
        <translation>Image model</translation>
    </message>
    <message id="LOC_MODEL_VERSION">
        <source>LOC_MODEL_VERSION</source>
        <translation>Model version</translation>
    </message>
    <message id="LOC_MY_CREATIONS">
        <source>LOC_MY_CREATIONS</source>
        <translation>My creations</translation>
    </message>
    <message id="LOC_MY_MODELS">
        <source>LOC_MY_MODELS</source>
        <translation>3D model</translation>
    </message>
    <message id="LOC_NO_CREATIONS">
        <source>LOC_NO_CREATIONS</source>
        <translation>Your creations will appear here</translation>
    </message>
    <message id="LOC_NO_INPUT_NO_T_POSE">
        <source>LOC_NO_INPUT_NO_T_POSE</source>
        <translation>Please describe the image first</translation>
    </message>
    <message id="LOC_OPTIMIZE">
        <source>LOC_OPTIMIZE</source>
        <translation>Optimize</translation>
    </message>
    <message id="LOC_OPTIMIZE_COST">
        <source>LOC_OPTIMIZE_COST</source>
        <translation>Each optimization costs %1</translation>
    </message>
    <message id="LOC_OPTIMIZE_COST_CREDITS">
        <source>LOC_OPTIMIZE_COST_CREDITS</source>
        <translation>%1 credits</translation>
    </message>
    <message id="LOC_OPTIMIZE_DESC">
        <source>LOC_OPTIMIZE_DESC</source>
        <translation>The optimized picture appears as a new creation in your list.</translation>
    </message>
    <message id="LOC_OPTIMIZE_GUIDE">
        <source>LOC_OPTIMIZE_GUIDE</source>
        <translation>Optimize your photo in a style before turning it into a model: cleaner pictures make better models.</translation>
    </message>
    <message id="LOC_OPTIMIZE_TITLE">
        <source>LOC_OPTIMIZE_TITLE</source>
        <translation>Choose a style</translation>
    </message>
    <message id="LOC_OPTIMIZE_TRY">
        <source>LOC_OPTIMIZE_TRY</source>
        <translation>Try it</translation>
    </message>
    <message id="LOC_OPTIMIZING">
        <source>LOC_OPTIMIZING</source>
        <translation>Optimizing</translation>
    </message>
    <message id="LOC_PBR">
        <source>LOC_PBR</source>
        <translation>PBR materials</translation>
    </message>
    <message id="LOC_PERMISSION_DENY">
        <source>LOC_PERMISSION_DENY</source>
        <translation>Permission denied. Allow access in the system settings.</translation>
    </message>
    <message id="LOC_PERMISSION_DENY_WITH_PARAM">
        <source>LOC_PERMISSION_DENY_WITH_PARAM</source>
        <translation>Permission denied: %1. Allow it in the system settings.</translation>
    </message>
    <message id="LOC_PLEASE_CHOOOSE_A_IMAGE_FIRST">
        <source>LOC_PLEASE_CHOOOSE_A_IMAGE_FIRST</source>
        <translation>Please choose an image first</translation>
    </message>
    <message id="LOC_POLYGON_COUNT">
        <source>LOC_POLYGON_COUNT</source>
        <translation>Faces</translation>
    </message>
    <message id="LOC_PROMPT">
        <source>LOC_PROMPT</source>
        <translation>Prompt</translation>
    </message>
    <message id="LOC_PROMPT_PLACEHOLDER">
        <source>LOC_PROMPT_PLACEHOLDER</source>
        <translation>Describe the image you want</translation>
    </message>
    <message id="LOC_QUEUED">
        <source>LOC_QUEUED</source>
        <translation>Queued</translation>
    </message>
    <message id="LOC_RECOMMENDS">
        <source>LOC_RECOMMENDS</source>
        <translation>Collections</translation>
    </message>
    <message id="LOC_REPORT_SUCCESSFUL">
        <source>LOC_REPORT_SUCCESSFUL</source>
        <translation>Thanks, we will look into it.</translation>
    </message>
    <message id="LOC_REUSE_PROMPT">
        <source>LOC_REUSE_PROMPT</source>
        <translation>Reuse prompt</translation>
    </message>
    <message id="LOC_ROLL">
        <source>LOC_ROLL</source>
        <translation>Sample</translation>
    </message>
    <message id="LOC_RUNNING">
        <source>LOC_RUNNING</source>
        <translation>Generating</translation>
    </message>
    <message id="LOC_SAVE">
        <source>LOC_SAVE</source>
        <translation>Save</translation>
    </message>
    <message id="LOC_SETTINGS">
        <source>LOC_SETTINGS</source>
        <translation>Settings</translation>
    </message>
    <message id="LOC_START_OPTIMIZE">
        <source>LOC_START_OPTIMIZE</source>
        <translation>Optimization started</translation>
    </message>
    <message id="LOC_TEXTURE_SIZE">
        <source>LOC_TEXTURE_SIZE</source>
        <translation>Texture size</translation>
    </message>
    <message id="LOC_THE_TASK_IS_CREATING">
        <source>LOC_THE_TASK_IS_CREATING</source>
        <translation>The task is still being created</translation>
    </message>
    <message id="LOC_T_POSE">
        <source>LOC_T_POSE</source>
        <translation>T-pose</translation>
    </message>
    <message id="LOC_ULTRA_GEOMETRY">
        <source>LOC_ULTRA_GEOMETRY</source>
        <translation>Ultra geometry</translation>
    </message>
    <message id="LOC_USE">
        <source>LOC_USE</source>
        <translation>Use</translation>
    </message>
    <message id="LOC_Z8_TEXTURE_HINT">
        <source>LOC_Z8_TEXTURE_HINT</source>
        <translation>This model version picks its texture itself</translation>
    </message>
</context>
</TS>
