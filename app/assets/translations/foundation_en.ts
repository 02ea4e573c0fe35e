<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="LOC_VERSION_2_5">
        <source>LOC_VERSION_2_5</source>
        <translation>Model v2.5</translation>
    </message>
    <message id="LOC_VERSION_2_5_DESC">
        <source>LOC_VERSION_2_5_DESC</source>
        <translation>The earlier generation model: dependable shapes and textures.</translation>
    </message>
    <message id="LOC_VERSION_2_5_SPEED">
        <source>LOC_VERSION_2_5_SPEED</source>
        <translation>Fast</translation>
    </message>
    <message id="LOC_VERSION_3_0">
        <source>LOC_VERSION_3_0</source>
        <translation>Model v3.0</translation>
    </message>
    <message id="LOC_VERSION_3_0_DESC">
        <source>LOC_VERSION_3_0_DESC</source>
        <translation>Sharper geometry and cleaner textures than v2.5.</translation>
    </message>
    <message id="LOC_VERSION_3_0_SPEED">
        <source>LOC_VERSION_3_0_SPEED</source>
        <translation>Medium</translation>
    </message>
    <message id="LOC_VERSION_3_1">
        <source>LOC_VERSION_3_1</source>
        <translation>Model v3.1</translation>
    </message>
    <message id="LOC_VERSION_3_1_DESC">
        <source>LOC_VERSION_3_1_DESC</source>
        <translation>The latest model: the finest detail and the most faithful textures.</translation>
    </message>
    <message id="LOC_VERSION_3_1_SPEED">
        <source>LOC_VERSION_3_1_SPEED</source>
        <translation>Medium</translation>
    </message>
    <message id="LOC_VERSION_Z_8">
        <source>LOC_VERSION_Z_8</source>
        <translation>Model Z8</translation>
    </message>
    <message id="LOC_VERSION_Z_8_DESC">
        <source>LOC_VERSION_Z_8_DESC</source>
        <translation>Light models with few faces, made for games and real-time use.</translation>
    </message>
    <message id="LOC_VERSION_Z_8_SPEED">
        <source>LOC_VERSION_Z_8_SPEED</source>
        <translation>Fastest</translation>
    </message>
    <message id="LOC_FLUX_KONTEXT">
        <source>LOC_FLUX_KONTEXT</source>
        <translation>FLUX.1 Kontext Pro</translation>
    </message>
    <message id="LOC_FLUX_KONTEXT_DESC">
        <source>LOC_FLUX_KONTEXT_DESC</source>
        <translation>Edits and restyles images while keeping their subject.</translation>
    </message>
    <message id="LOC_GEMINI_2.5">
        <source>LOC_GEMINI_2.5</source>
        <translation>Gemini 2.5 Flash Image</translation>
    </message>
    <message id="LOC_GEMINI_2.5_DESC">
        <source>LOC_GEMINI_2.5_DESC</source>
        <translation>Quick, faithful image edits from short instructions.</translation>
    </message>
    <message id="LOC_FLUX">
        <source>LOC_FLUX</source>
        <translation>FLUX.1 Dev</translation>
    </message>
    <message id="LOC_FLUX_DESC">
        <source>LOC_FLUX_DESC</source>
        <translation>Detailed images from a text prompt.</translation>
    </message>
    <message id="LOC_GPT_4O">
        <source>LOC_GPT_4O</source>
        <translation>GPT-4o</translation>
    </message>
    <message id="LOC_GPT_4O_DESC">
        <source>LOC_GPT_4O_DESC</source>
        <translation>Follows long, precise prompts closely.</translation>
    </message>
    <message id="LOC_IMG_STYLE_1">
        <source>LOC_IMG_STYLE_1</source>
        <translation>3D asset</translation>
    </message>
    <message id="LOC_IMG_STYLE_2">
        <source>LOC_IMG_STYLE_2</source>
        <translation>Thick paint</translation>
    </message>
    <message id="LOC_IMG_STYLE_3">
        <source>LOC_IMG_STYLE_3</source>
        <translation>Comic</translation>
    </message>
    <message id="LOC_IMG_STYLE_4">
        <source>LOC_IMG_STYLE_4</source>
        <translation>Fantasy online</translation>
    </message>
    <message id="LOC_IMG_STYLE_5">
        <source>LOC_IMG_STYLE_5</source>
        <translation>Mobile strategy</translation>
    </message>
    <message id="LOC_IMG_STYLE_6">
        <source>LOC_IMG_STYLE_6</source>
        <translation>Dark action</translation>
    </message>
    <message id="LOC_IMG_STYLE_7">
        <source>LOC_IMG_STYLE_7</source>
        <translation>3D cartoon</translation>
    </message>
    <message id="LOC_IMG_STYLE_3D">
        <source>LOC_IMG_STYLE_3D</source>
        <translation>Game scene</translation>
    </message>
    <message id="LOC_IMG_STYLE_CONCEPTUAL">
        <source>LOC_IMG_STYLE_CONCEPTUAL</source>
        <translation>Concept art</translation>
    </message>
    <message id="LOC_PAGE_LOAD_HINT">
        <source>LOC_PAGE_LOAD_HINT</source>
        <translation>Preparing the 3D viewer…</translation>
    </message>
    <message id="LOC_PAGE_LOAD_NORMAL">
        <source>LOC_PAGE_LOAD_NORMAL</source>
        <translation>Loading…</translation>
    </message>
    <message id="LOC_FAIL_TO_RIG">
        <source>LOC_FAIL_TO_RIG</source>
        <translation>Rigging failed. Please try again.</translation>
    </message>
    <message id="LOC_HD_TEXTURES">
        <source>LOC_HD_TEXTURES</source>
        <translation>HD textures</translation>
    </message>
    <message id="LOC_PROMPT_SHOULD_NOT_BE_EMPTY">
        <source>LOC_PROMPT_SHOULD_NOT_BE_EMPTY</source>
        <translation>Please enter a prompt first.</translation>
    </message>
    <message id="LOC_REWARD_AD_DAILY_LIMIT">
        <source>LOC_REWARD_AD_DAILY_LIMIT</source>
        <translation>You have reached today's limit of reward videos.</translation>
    </message>
    <message id="LOC_RIG_NOT_SUPPORT">
        <source>LOC_RIG_NOT_SUPPORT</source>
        <translation>This model can't be rigged.</translation>
    </message>
    <message id="LOC_TOAST_ACCESS_FORBIDDEN">
        <source>LOC_TOAST_ACCESS_FORBIDDEN</source>
        <translation>Access denied.</translation>
    </message>
    <message id="LOC_TOAST_CONCURRENT_TASK_LIMIT_REACHED">
        <source>LOC_TOAST_CONCURRENT_TASK_LIMIT_REACHED</source>
        <translation>Too many tasks are running. Please wait for one to finish.</translation>
    </message>
    <message id="LOC_TOAST_INSUFFICIENT_USER_BALANCE">
        <source>LOC_TOAST_INSUFFICIENT_USER_BALANCE</source>
        <translation>Not enough credits.</translation>
    </message>
    <message id="LOC_TOAST_RESOURCE_NOT_FOUND">
        <source>LOC_TOAST_RESOURCE_NOT_FOUND</source>
        <translation>The item could not be found.</translation>
    </message>
    <message id="LOC_TOAST_UNAUTHORIZED">
        <source>LOC_TOAST_UNAUTHORIZED</source>
        <translation>Your sign-in has expired. Please try again.</translation>
    </message>
    <message id="LOC_TOAST_UNKNOWN_ERROR">
        <source>LOC_TOAST_UNKNOWN_ERROR</source>
        <translation>Something went wrong. Please try again.</translation>
    </message>
    <message id="LOC_TOAST_UNKNOWN_SERVER_ERROR">
        <source>LOC_TOAST_UNKNOWN_SERVER_ERROR</source>
        <translation>The service ran into a problem. Please try again later.</translation>
    </message>
    <message id="LOC_UPLOAD_ERROR">
        <source>LOC_UPLOAD_ERROR</source>
        <translation>Upload failed. Please try again.</translation>
    </message>
</context>
</TS>
