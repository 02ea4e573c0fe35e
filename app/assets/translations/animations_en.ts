<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="LOC_AFRAID">
        <source>LOC_AFRAID</source>
        <translation>Afraid</translation>
    </message>
    <message id="LOC_AGREE">
        <source>LOC_AGREE</source>
        <translation>Agree</translation>
    </message>
    <message id="LOC_ANGRY_01">
        <source>LOC_ANGRY_01</source>
        <translation>Angry 01</translation>
    </message>
    <message id="LOC_ANGRY_02">
        <source>LOC_ANGRY_02</source>
        <translation>Angry 02</translation>
    </message>
    <message id="LOC_ANGRY_03">
        <source>LOC_ANGRY_03</source>
        <translation>Angry 03</translation>
    </message>
    <message id="LOC_BASKETBALL_SHOT">
        <source>LOC_BASKETBALL_SHOT</source>
        <translation>Basketball shot</translation>
    </message>
    <message id="LOC_BOW">
        <source>LOC_BOW</source>
        <translation>Bow</translation>
    </message>
    <message id="LOC_BOX_01">
        <source>LOC_BOX_01</source>
        <translation>Box 01</translation>
    </message>
    <message id="LOC_BOX_02">
        <source>LOC_BOX_02</source>
        <translation>Box 02</translation>
    </message>
    <message id="LOC_BOX_03">
        <source>LOC_BOX_03</source>
        <translation>Box 03</translation>
    </message>
    <message id="LOC_CAST_A_SPELL">
        <source>LOC_CAST_A_SPELL</source>
        <translation>Cast a spell</translation>
    </message>
    <message id="LOC_CHEER">
        <source>LOC_CHEER</source>
        <translation>Cheer</translation>
    </message>
    <message id="LOC_CHOP">
        <source>LOC_CHOP</source>
        <translation>Chop</translation>
    </message>
    <message id="LOC_CLAP">
        <source>LOC_CLAP</source>
        <translation>Clap</translation>
    </message>
    <message id="LOC_CLIMB">
        <source>LOC_CLIMB</source>
        <translation>Climb</translation>
    </message>
    <message id="LOC_COMPLAIN_01">
        <source>LOC_COMPLAIN_01</source>
        <translation>Complain 01</translation>
    </message>
    <message id="LOC_COMPLAIN_02">
        <source>LOC_COMPLAIN_02</source>
        <translation>Complain 02</translation>
    </message>
    <message id="LOC_CROSSOVER_DRIBBLE">
        <source>LOC_CROSSOVER_DRIBBLE</source>
        <translation>Crossover dribble</translation>
    </message>
    <message id="LOC_CRY">
        <source>LOC_CRY</source>
        <translation>Cry</translation>
    </message>
    <message id="LOC_DANCE_01">
        <source>LOC_DANCE_01</source>
        <translation>Dance 01</translation>
    </message>
    <message id="LOC_DANCE_02">
        <source>LOC_DANCE_02</source>
        <translation>Dance 02</translation>
    </message>
    <message id="LOC_DANCE_03">
        <source>LOC_DANCE_03</source>
        <translation>Dance 03</translation>
    </message>
    <message id="LOC_DANCE_04">
        <source>LOC_DANCE_04</source>
        <translation>Dance 04</translation>
    </message>
    <message id="LOC_DANCE_05">
        <source>LOC_DANCE_05</source>
        <translation>Dance 05</translation>
    </message>
    <message id="LOC_DANCE_06">
        <source>LOC_DANCE_06</source>
        <translation>Dance 06</translation>
    </message>
    <message id="LOC_DEFEAT">
        <source>LOC_DEFEAT</source>
        <translation>Defeat</translation>
    </message>
    <message id="LOC_DEFEAT_02">
        <source>LOC_DEFEAT_02</source>
        <translation>Defeat 02</translation>
    </message>
    <message id="LOC_DEPRESSED">
        <source>LOC_DEPRESSED</source>
        <translation>Depressed</translation>
    </message>
    <message id="LOC_DIG">
        <source>LOC_DIG</source>
        <translation>Dig</translation>
    </message>
    <message id="LOC_DIVE">
        <source>LOC_DIVE</source>
        <translation>Dive</translation>
    </message>
    <message id="LOC_DRIBBLE">
        <source>LOC_DRIBBLE</source>
        <translation>Dribble</translation>
    </message>
    <message id="LOC_FALL">
        <source>LOC_FALL</source>
        <translation>Fall</translation>
    </message>
    <message id="LOC_FIRE">
        <source>LOC_FIRE</source>
        <translation>Fire</translation>
    </message>
    <message id="LOC_FLEE_01">
        <source>LOC_FLEE_01</source>
        <translation>Flee 01</translation>
    </message>
    <message id="LOC_FLEE_02">
        <source>LOC_FLEE_02</source>
        <translation>Flee 02</translation>
    </message>
    <message id="LOC_FLIP">
        <source>LOC_FLIP</source>
        <translation>Flip</translation>
    </message>
    <message id="LOC_FOLD_ARMS">
        <source>LOC_FOLD_ARMS</source>
        <translation>Fold arms</translation>
    </message>
    <message id="LOC_FOOTBALL_CATCH">
        <source>LOC_FOOTBALL_CATCH</source>
        <translation>Football catch</translation>
    </message>
    <message id="LOC_FOOTBALL_PASS">
        <source>LOC_FOOTBALL_PASS</source>
        <translation>Football pass</translation>
    </message>
    <message id="LOC_FOOTBALL_SAVE">
        <source>LOC_FOOTBALL_SAVE</source>
        <translation>Football save</translation>
    </message>
    <message id="LOC_FREAKY">
        <source>LOC_FREAKY</source>
        <translation>Freaky</translation>
    </message>
    <message id="LOC_FRIGHTENED">
        <source>LOC_FRIGHTENED</source>
        <translation>Frightened</translation>
    </message>
    <message id="LOC_FRONT_KICK_01">
        <source>LOC_FRONT_KICK_01</source>
        <translation>Front kick 01</translation>
    </message>
    <message id="LOC_FRONT_KICK_02">
        <source>LOC_FRONT_KICK_02</source>
        <translation>Front kick 02</translation>
    </message>
    <message id="LOC_FRUSTRATED_01">
        <source>LOC_FRUSTRATED_01</source>
        <translation>Frustrated 01</translation>
    </message>
    <message id="LOC_FRUSTRATED_02">
        <source>LOC_FRUSTRATED_02</source>
        <translation>Frustrated 02</translation>
    </message>
    <message id="LOC_GREET_01">
        <source>LOC_GREET_01</source>
        <translation>Greet 01</translation>
    </message>
    <message id="LOC_GREET_02">
        <source>LOC_GREET_02</source>
        <translation>Greet 02</translation>
    </message>
    <message id="LOC_GREET_03">
        <source>LOC_GREET_03</source>
        <translation>Greet 03</translation>
    </message>
    <message id="LOC_GREET_04">
        <source>LOC_GREET_04</source>
        <translation>Greet 04</translation>
    </message>
    <message id="LOC_HEART_POSE">
        <source>LOC_HEART_POSE</source>
        <translation>Heart pose</translation>
    </message>
    <message id="LOC_HIT_TO_BODY_01">
        <source>LOC_HIT_TO_BODY_01</source>
        <translation>Hit to body 01</translation>
    </message>
    <message id="LOC_HIT_TO_BODY_02">
        <source>LOC_HIT_TO_BODY_02</source>
        <translation>Hit to body 02</translation>
    </message>
    <message id="LOC_HIT_TO_HEAD">
        <source>LOC_HIT_TO_HEAD</source>
        <translation>Hit to head</translation>
    </message>
    <message id="LOC_HIT_TO_SIDE">
        <source>LOC_HIT_TO_SIDE</source>
        <translation>Hit to side</translation>
    </message>
    <message id="LOC_HIT_TO_STOMACH">
        <source>LOC_HIT_TO_STOMACH</source>
        <translation>Hit to stomach</translation>
    </message>
    <message id="LOC_HUG">
        <source>LOC_HUG</source>
        <translation>Hug</translation>
    </message>
    <message id="LOC_IDLE">
        <source>LOC_IDLE</source>
        <translation>Idle</translation>
    </message>
    <message id="LOC_JUMP">
        <source>LOC_JUMP</source>
        <translation>Jump</translation>
    </message>
    <message id="LOC_JUMP_DOWN">
        <source>LOC_JUMP_DOWN</source>
        <translation>Jump down</translation>
    </message>
    <message id="LOC_JUMP_ROPE_01">
        <source>LOC_JUMP_ROPE_01</source>
        <translation>Jump rope 01</translation>
    </message>
    <message id="LOC_JUMP_ROPE_02">
        <source>LOC_JUMP_ROPE_02</source>
        <translation>Jump rope 02</translation>
    </message>
    <message id="LOC_LAUGH_01">
        <source>LOC_LAUGH_01</source>
        <translation>Laugh 01</translation>
    </message>
    <message id="LOC_LAUGH_02">
        <source>LOC_LAUGH_02</source>
        <translation>Laugh 02</translation>
    </message>
    <message id="LOC_LIFT_HEAVY">
        <source>LOC_LIFT_HEAVY</source>
        <translation>Lift heavy</translation>
    </message>
    <message id="LOC_LOOK_AROUND">
        <source>LOC_LOOK_AROUND</source>
        <translation>Look around</translation>
    </message>
    <message id="LOC_MAKE_A_CALL_01">
        <source>LOC_MAKE_A_CALL_01</source>
        <translation>Make a call 01</translation>
    </message>
    <message id="LOC_MAKE_A_CALL_02">
        <source>LOC_MAKE_A_CALL_02</source>
        <translation>Make a call 02</translation>
    </message>
    <message id="LOC_PITCH_BASEBALL">
        <source>LOC_PITCH_BASEBALL</source>
        <translation>Pitch baseball</translation>
    </message>
    <message id="LOC_PLAY_MOBILE_GAME">
        <source>LOC_PLAY_MOBILE_GAME</source>
        <translation>Play mobile game</translation>
    </message>
    <message id="LOC_PLAY_VIDEO_GAME">
        <source>LOC_PLAY_VIDEO_GAME</source>
        <translation>Play video game</translation>
    </message>
    <message id="LOC_PRESS-UP">
        <source>LOC_PRESS-UP</source>
        <translation>Press-up</translation>
    </message>
    <message id="LOC_RUN">
        <source>LOC_RUN</source>
        <translation>Run</translation>
    </message>
    <message id="LOC_RUN_UPSTAIRS">
        <source>LOC_RUN_UPSTAIRS</source>
        <translation>Run upstairs</translation>
    </message>
    <message id="LOC_SCARED_01">
        <source>LOC_SCARED_01</source>
        <translation>Scared 01</translation>
    </message>
    <message id="LOC_SCARED_02">
        <source>LOC_SCARED_02</source>
        <translation>Scared 02</translation>
    </message>
    <message id="LOC_SCRATCH">
        <source>LOC_SCRATCH</source>
        <translation>Scratch</translation>
    </message>
    <message id="LOC_SHOOT">
        <source>LOC_SHOOT</source>
        <translation>Shoot</translation>
    </message>
    <message id="LOC_SHOVEL">
        <source>LOC_SHOVEL</source>
        <translation>Shovel</translation>
    </message>
    <message id="LOC_SING_01">
        <source>LOC_SING_01</source>
        <translation>Sing 01</translation>
    </message>
    <message id="LOC_SING_02">
        <source>LOC_SING_02</source>
        <translation>Sing 02</translation>
    </message>
    <message id="LOC_SING_03">
        <source>LOC_SING_03</source>
        <translation>Sing 03</translation>
    </message>
    <message id="LOC_SING_04">
        <source>LOC_SING_04</source>
        <translation>Sing 04</translation>
    </message>
    <message id="LOC_SIT">
        <source>LOC_SIT</source>
        <translation>Sit</translation>
    </message>
    <message id="LOC_SLASH">
        <source>LOC_SLASH</source>
        <translation>Slash</translation>
    </message>
    <message id="LOC_SOB">
        <source>LOC_SOB</source>
        <translation>Sob</translation>
    </message>
    <message id="LOC_STANDING_RELAX">
        <source>LOC_STANDING_RELAX</source>
        <translation>Standing relax</translation>
    </message>
    <message id="LOC_SURF">
        <source>LOC_SURF</source>
        <translation>Surf</translation>
    </message>
    <message id="LOC_SWAGGER">
        <source>LOC_SWAGGER</source>
        <translation>Swagger</translation>
    </message>
    <message id="LOC_SWIM">
        <source>LOC_SWIM</source>
        <translation>Swim</translation>
    </message>
    <message id="LOC_TURN">
        <source>LOC_TURN</source>
        <translation>Turn</translation>
    </message>
    <message id="LOC_VOLLEYBALL">
        <source>LOC_VOLLEYBALL</source>
        <translation>Volleyball</translation>
    </message>
    <message id="LOC_WAIT">
        <source>LOC_WAIT</source>
        <translation>Wait</translation>
    </message>
    <message id="LOC_WALK">
        <source>LOC_WALK</source>
        <translation>Walk</translation>
    </message>
    <message id="LOC_WARM_UP">
        <source>LOC_WARM_UP</source>
        <translation>Warm up</translation>
    </message>
    <message id="LOC_WAVE_GOODBYE_01">
        <source>LOC_WAVE_GOODBYE_01</source>
        <translation>Wave goodbye 01</translation>
    </message>
    <message id="LOC_WAVE_GOODBYE_02">
        <source>LOC_WAVE_GOODBYE_02</source>
        <translation>Wave goodbye 02</translation>
    </message>
    <message id="LOC_ANIMATION_ADDED">
        <source>LOC_ANIMATION_ADDED</source>
        <translation>Animations added: %1</translation>
    </message>
    <message id="LOC_NO_ANIMATION_YET">
        <source>LOC_NO_ANIMATION_YET</source>
        <translation>No animation yet: add one</translation>
    </message>
    <message id="LOC_ADD_ANIMATION">
        <source>LOC_ADD_ANIMATION</source>
        <translation>Add</translation>
    </message>
    <message id="LOC_FAIL_TO_RETAEGET_ANIM">
        <source>LOC_FAIL_TO_RETAEGET_ANIM</source>
        <translation>Could not put the animation on the model</translation>
    </message>
</context>
</TS>
