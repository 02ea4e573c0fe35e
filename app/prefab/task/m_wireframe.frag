void MAIN()
{
    FRAGCOLOR = albedo_color;
}
