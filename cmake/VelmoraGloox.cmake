# gloox, the XMPP library, found with pkg-config (target PkgConfig::GLOOX) and held to the one
# version whose internals the program follows: the depth scanner in front of the parser
# (src/workgroup/core/XmlDepthScanner) counts what this version's parser reads as elements, and
# the pre-connected TCP client (src/hub/PreconnectedTcpClient) takes over this version's TCP
# client's socket and members. Another version may read or connect differently: check both
# against it (XmlDepthScannerParserTest, the hub's connection tests) before changing the version.
set(VELMORA_GLOOX_VERSION 1.0.24)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GLOOX REQUIRED IMPORTED_TARGET gloox)
if(NOT GLOOX_VERSION VERSION_EQUAL VELMORA_GLOOX_VERSION)
  message(FATAL_ERROR
    "gloox ${GLOOX_VERSION} was found (${GLOOX_PREFIX}), but Velmora builds only with gloox "
    "${VELMORA_GLOOX_VERSION}: its guard of the received stream's depth and its TCP client follow "
    "that version's parser and connection. Install gloox ${VELMORA_GLOOX_VERSION} (Debian 12: "
    "libgloox-dev), or point PKG_CONFIG_PATH at its gloox.pc.")
endif()
