// The sky dome around the stage: its direction from the centre picks the colour.
VARYING vec3 dir;

void MAIN()
{
    dir = VERTEX;
    POSITION = MODELVIEWPROJECTION_MATRIX * vec4(VERTEX, 1.0);
}
