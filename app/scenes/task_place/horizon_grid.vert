// The grid under an edited model: a large plane on the ground.
VARYING vec2 ground;

void MAIN()
{
    ground = (MODEL_MATRIX * vec4(VERTEX, 1.0)).xz;
    POSITION = MODELVIEWPROJECTION_MATRIX * vec4(VERTEX, 1.0);
}
