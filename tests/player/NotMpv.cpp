// Valid shared libraries that are not libmpv, for the tests to put where
// libmpv is looked for, as a broken installation would: one without any of
// libmpv's functions, and (PARTLY_MPV) one with only the first the player needs.
#ifdef PARTLY_MPV
extern "C" void* mpv_create()
{
    return nullptr;
}
#else
extern "C" int cuewright_not_mpv()
{
    return 0;
}
#endif
