# `cpack -G DEB` (scripts/package.sh) packs the installed tree for /usr. dpkg-shlibdeps reads
# the executables and the browser module and names the Debian packages of the libraries they
# link; the packages added here are loaded at run time without being linked.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarudava)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The zarudava team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Exam preparation on a local question bank")
set(CPACK_PACKAGE_DESCRIPTION
    "Candidates practise the chapters of a local question bank, sit timed mock exams, review
mistakes and follow their progress; a companion updater merges a newer bank into the local one.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The zarudava team <zarudava@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The browser's helper process, and the media back end's decoders for the lessons' sound and
# video (Vorbis in base, WebM in good).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6webenginecore6-bin, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
# The windows are in Chinese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei | fonts-noto-cjk")

include(CPack)
