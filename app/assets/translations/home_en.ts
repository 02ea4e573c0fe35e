<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="LOC_CLICK_TO_SELECT_IMAGE">
        <source>LOC_CLICK_TO_SELECT_IMAGE</source>
        <translation>Please choose a picture</translation>
    </message>
    <message id="LOC_CLICK_TO_SELECT_MODEL">
        <source>LOC_CLICK_TO_SELECT_MODEL</source>
        <translation>Please choose a model</translation>
    </message>
    <message id="LOC_CONTESTANT_EMAIL">
        <source>LOC_CONTESTANT_EMAIL</source>
        <translation>E-mail</translation>
    </message>
    <message id="LOC_CONTESTANT_EMAIL_HINT">
        <source>LOC_CONTESTANT_EMAIL_HINT</source>
        <translation>Please enter your e-mail address</translation>
    </message>
    <message id="LOC_EVENT">
        <source>LOC_EVENT</source>
        <translation>Event</translation>
    </message>
    <message id="LOC_EVENTS">
        <source>LOC_EVENTS</source>
        <translation>Events</translation>
    </message>
    <message id="LOC_EVENTS_EMPTY">
        <source>LOC_EVENTS_EMPTY</source>
        <translation>No events right now. Check back soon.</translation>
    </message>
    <message id="LOC_EVENT_APPLY">
        <source>LOC_EVENT_APPLY</source>
        <translation>Enter now</translation>
    </message>
    <message id="LOC_EVENT_APPLY_DETAIL">
        <source>LOC_EVENT_APPLY_DETAIL</source>
        <translation>View my entry</translation>
    </message>
    <message id="LOC_EVENT_APPLY_FAILED">
        <source>LOC_EVENT_APPLY_FAILED</source>
        <translation>The entry could not be submitted. Please try again.</translation>
    </message>
    <message id="LOC_EVENT_APPLY_HINT">
        <source>LOC_EVENT_APPLY_HINT</source>
        <translation>You have entered this event. Changes you submit replace your entry.</translation>
    </message>
    <message id="LOC_EVENT_APPLY_SUCCESS">
        <source>LOC_EVENT_APPLY_SUCCESS</source>
        <translation>Your entry has been submitted</translation>
    </message>
    <message id="LOC_EVENT_ENDED">
        <source>LOC_EVENT_ENDED</source>
        <translation>Ended</translation>
    </message>
    <message id="LOC_GALLERY">
        <source>LOC_GALLERY</source>
        <translation>Gallery</translation>
    </message>
    <message id="LOC_GALLERY_EMPTY">
        <source>LOC_GALLERY_EMPTY</source>
        <translation>No pictures yet</translation>
    </message>
    <message id="LOC_HOME_CREATE_MODEL">
        <source>LOC_HOME_CREATE_MODEL</source>
        <translation>Picture to 3D</translation>
    </message>
    <message id="LOC_HOME_CREATE_MODEL_DESC">
        <source>LOC_HOME_CREATE_MODEL_DESC</source>
        <translation>Turn a photo into a model</translation>
    </message>
    <message id="LOC_HOME_CREATE_SCENE">
        <source>LOC_HOME_CREATE_SCENE</source>
        <translation>New scene</translation>
    </message>
    <message id="LOC_HOME_CREATE_SCENE_DESC">
        <source>LOC_HOME_CREATE_SCENE_DESC</source>
        <translation>Place your models together</translation>
    </message>
    <message id="LOC_HOME_FEATURED">
        <source>LOC_HOME_FEATURED</source>
        <translation>Featured</translation>
    </message>
    <message id="LOC_HOME_NEWS_EVENTS">
        <source>LOC_HOME_NEWS_EVENTS</source>
        <translation>Events and contests</translation>
    </message>
    <message id="LOC_HOME_NEWS_EVENTS_DESC">
        <source>LOC_HOME_NEWS_EVENTS_DESC</source>
        <translation>Enter your models and win credits</translation>
    </message>
    <message id="LOC_HOME_RECOMMEND">
        <source>LOC_HOME_RECOMMEND</source>
        <translation>Collections</translation>
    </message>
    <message id="LOC_MORE">
        <source>LOC_MORE</source>
        <translation>More...</translation>
    </message>
    <message id="LOC_MY_PICTURES">
        <source>LOC_MY_PICTURES</source>
        <translation>My pictures</translation>
    </message>
    <message id="LOC_MY_PICTURES_EMPTY">
        <source>LOC_MY_PICTURES_EMPTY</source>
        <translation>Pictures you collect show here</translation>
    </message>
    <message id="LOC_TYPE_IMAGE">
        <source>LOC_TYPE_IMAGE</source>
        <translation>Picture</translation>
    </message>
    <message id="LOC_TYPE_MODEL">
        <source>LOC_TYPE_MODEL</source>
        <translation>Model</translation>
    </message>
    <message id="LOC_WORK_INFO">
        <source>LOC_WORK_INFO</source>
        <translation>About your work</translation>
    </message>
    <message id="LOC_WORK_INFO_HINT">
        <source>LOC_WORK_INFO_HINT</source>
        <translation>Please tell us about your work</translation>
    </message>
</context>
</TS>
