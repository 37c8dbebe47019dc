# The Debian package, built by `cpack -G DEB` in the build folder: what
# `cmake --install` puts under /usr, stripped, its library dependencies found
# by dpkg-shlibdeps from what the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cuewright)
set(CPACK_PACKAGE_VENDOR "The Cuewright developers")
set(CPACK_PACKAGE_CONTACT "The Cuewright developers <mail@cuewright.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://cuewright.example/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "time subtitles by hand against a video")
set(CPACK_PACKAGE_DESCRIPTION
    "Cuewright times subtitles by hand against a video: while the video plays,\n"
    "press and hold a button for as long as each caption should show. The frames\n"
    "at the press and the release become the caption's start and end. The result\n"
    "is saved as a MicroDVD subtitle file.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libmpv is opened at run time (src/timing/MpvLibrary), so no linked library
# names it. Without it the program starts but plays no video, and timing
# against a video is what it is for: a dependency, not a recommendation.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libmpv2 (>= 0.35)")
# "View readme file" and the web links go through the desktop's opener.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
