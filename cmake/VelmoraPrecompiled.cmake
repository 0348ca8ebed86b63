# Precompiled headers for every C++ target of the project, set once after all folders are read
# (velmora_set_up_targets() at the end of the top CMakeLists.txt, which also sets the batches and
# the test code's optimization below), so that a library or test added anywhere gets them without
# asking.
#
# A target reuses the precompiled header of the heaviest Qt tier whose headers it sees:
#   web      Qt Widgets, Network and WebKit (the widget libraries and almost every test)
#   widgets  Qt Widgets (the hub and its tests)
#   gui      Qt Gui
#   core     QtCore (storage, the workgroup protocol and their tests)
# each with the standard library's common headers; with gloox's common headers where the target
# sees gloox's; and with the whole of QtCore and QtTest where the target sees QtTest's (the test
# programs and their kits). A header holds only the headers of the libraries its targets compile
# against, so no target sees a class it does not link (and the hub's widgets-only header test
# stays meaningful). The few targets without Qt (the rig, the TLS) go without.
#
# Each header is compiled once, by a small owner library (velmora_pch_<tier>...), and reused by
# every target of its tier. The compiler takes a precompiled header only where the flags match
# (-fPIC from Qt, -Os or -Og, -g) and every macro defined for the header (QT_WIDGETS_LIB...) is defined
# the same way and no macro it looked at is defined now: so the owner links exactly the Qt
# libraries that define the macros its headers or its users see, and QtTest's tiers also tell
# apart whether the target sees QtNetwork (QtTest looks at QT_NETWORK_LIB). -Winvalid-pch turns
# any header the compiler refused into a warning of the build, and the build has no warnings.
option(VELMORA_PCH "Precompile the Qt, QtWebKit and gloox headers" ON)
# The libraries of src/ and tools/ also compile in batches of eight source files each (a unity
# build): each batch pays the header's loading and the instantiation of the templates the files
# share once. A name a source file keeps to itself (an anonymous namespace, a static function)
# must then be unique in its library: the compiler reports a redefinition otherwise.
option(VELMORA_UNITY "Compile the libraries in batches of source files" ON)

# The optimization of everything but the test code in RelWithDebInfo builds (see below); -O2 to
# compare the two.
set(VELMORA_OPTIMIZE -Os CACHE STRING "Optimization of the program, its tools and benchmarks (RelWithDebInfo)")

set(VELMORA_PCH_STD
  <algorithm> <atomic> <functional> <map> <memory> <mutex> <set> <string> <thread> <vector>)
set(VELMORA_PCH_GLOOX
  <gloox/client.h> <gloox/error.h> <gloox/gloox.h> <gloox/iq.h> <gloox/jid.h> <gloox/message.h>
  <gloox/stanzaextension.h> <gloox/tag.h>)
set(VELMORA_PCH_CORE ${VELMORA_PCH_STD}
  <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QElapsedTimer> <QFile> <QFileInfo> <QHash>
  <QList> <QMap> <QObject> <QPointer> <QRegularExpression> <QSet> <QSettings> <QStandardPaths>
  <QString> <QStringList> <QTemporaryDir> <QTimer> <QUrl> <QVariant> <QVector>)
set(VELMORA_PCH_GUI ${VELMORA_PCH_CORE} <QImage> <QPainter> <QPixmap>)
set(VELMORA_PCH_WIDGETS ${VELMORA_PCH_GUI}
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QGridLayout> <QHBoxLayout> <QLabel>
  <QLineEdit> <QMenu> <QMessageBox> <QPushButton> <QStackedWidget> <QStandardItemModel>
  <QTextEdit> <QToolButton> <QVBoxLayout> <QWidget>)
set(VELMORA_PCH_WEB ${VELMORA_PCH_WIDGETS}
  <QNetworkAccessManager> <QNetworkReply> <QNetworkRequest> <QWebElement> <QWebFrame> <QWebPage>
  <QWebView>)
set(VELMORA_PCH_TEST <QtCore/QtCore> <QtTest/QtTest>)

set(VELMORA_PCH_LIBS_CORE Qt5::Core)
set(VELMORA_PCH_LIBS_GUI Qt5::Gui)
set(VELMORA_PCH_LIBS_WIDGETS Qt5::Widgets)
set(VELMORA_PCH_LIBS_WEB Qt5::WebKitWidgets)

# The targets defined in a folder and its sub-folders.
function(_velmora_targets_below dir out)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _velmora_targets_below(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The tier of a target, as <qt>[_network][_gloox][_test] with <qt> one of plain (no Qt), core,
# gui, widgets, web. A target sees the headers of its own link libraries and, through them, of
# their interface link libraries (not the link-only ones, which carry no headers and no flags).
function(_velmora_pch_tier target out)
  get_target_property(queue ${target} LINK_LIBRARIES)
  set(seen)
  set(rank 0)
  set(network)
  set(gloox)
  set(test)
  while(queue)
    list(POP_FRONT queue t)
    if(t MATCHES "[$<>@]" OR t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    set(qt_targets Qt5::Core Qt5::Gui Qt5::Widgets Qt5::WebKitWidgets)
    list(FIND qt_targets ${t} level)
    if(level GREATER_EQUAL rank)
      math(EXPR rank "${level} + 1")
    endif()
    if(t STREQUAL "Qt5::Network")
      set(network _network)
    elseif(t STREQUAL "Qt5::Test")
      set(test _test)
    elseif(t STREQUAL "PkgConfig::GLOOX")
      set(gloox _gloox)
    endif()
    get_target_property(interface ${t} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND queue ${interface})
    endif()
  endwhile()
  set(levels plain core gui widgets web)
  list(GET levels ${rank} qt)
  if(NOT test OR qt STREQUAL "web")
    set(network)
  endif()
  set(${out} ${qt}${network}${gloox}${test} PARENT_SCOPE)
endfunction()

# The owner of a tier's precompiled header, made on first use.
function(_velmora_pch_owner tier out)
  set(owner velmora_pch_${tier})
  if(NOT TARGET ${owner})
    string(REGEX REPLACE "_.*" "" qt ${tier})
    string(TOUPPER ${qt} qt)
    set(headers ${VELMORA_PCH_${qt}})
    set(libs ${VELMORA_PCH_LIBS_${qt}})
    if(tier MATCHES "_network")
      list(APPEND libs Qt5::Network)
    endif()
    if(tier MATCHES "_gloox")
      list(APPEND headers ${VELMORA_PCH_GLOOX})
      list(APPEND libs PkgConfig::GLOOX)
    endif()
    if(tier MATCHES "_test")
      list(APPEND headers ${VELMORA_PCH_TEST})
      list(APPEND libs Qt5::Test)
    endif()
    set(source ${CMAKE_BINARY_DIR}/velmora_pch/${tier}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The owner of the ${tier} precompiled header.\n")
    add_library(${owner} OBJECT ${source})
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${owner} PRIVATE ${libs})
    target_precompile_headers(${owner} PRIVATE ${headers})
    if(tier MATCHES "_test$")
      target_compile_options(${owner} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
    else()
      target_compile_options(${owner} PRIVATE $<$<CONFIG:RelWithDebInfo>:${VELMORA_OPTIMIZE}>)
    endif()
  endif()
  set(${out} ${owner} PARENT_SCOPE)
endfunction()

function(velmora_set_up_targets)
  # First the tier of each target and the number of source files of each tier: a tier with few
  # (a generator, a probe program) compiles faster without a header of its own.
  _velmora_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(users)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    _velmora_pch_tier(${target} tier)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    math(EXPR sources_${tier} "${sources_${tier}} + ${count}")
    list(APPEND users ${target}:${tier})
  endforeach()
  foreach(user ${users})
    string(REPLACE ":" ";" user ${user})
    list(GET user 0 target)
    list(GET user 1 tier)
    get_target_property(type ${target} TYPE)
    get_target_property(dir ${target} SOURCE_DIR)
    if(VELMORA_UNITY AND type STREQUAL "STATIC_LIBRARY" AND dir MATCHES "^${CMAKE_SOURCE_DIR}/(src|tools)/")
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    endif()
    # The test programs and their kits (the code that sees QtTest) optimize for debugging: most
    # of their compile time went into optimizing test code, which runs once. The program, its
    # libraries, the tools and the benchmarks optimize for size: nearly all of the program's code
    # is resident once its windows are up (the kernel maps the pages around each one it reads),
    # and -Os makes that code about 40% smaller; bench/README.md gives what it costs in speed. A
    # benchmark that sees QtTest keeps -O2 and goes without a header.
    if(tier MATCHES "_test$")
      if(dir MATCHES "^${CMAKE_SOURCE_DIR}/bench/")
        continue()
      endif()
      target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-Og>)
    else()
      target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:${VELMORA_OPTIMIZE}>)
    endif()
    get_target_property(skip ${target} DISABLE_PRECOMPILE_HEADERS)
    if(NOT VELMORA_PCH OR skip OR tier MATCHES "^plain" OR sources_${tier} LESS 8)
      continue()
    endif()
    _velmora_pch_owner(${tier} owner)
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${owner})
    # A program's own classes are moc'ed into its source file ("X.moc"): its moc collection is
    # almost always empty, and loading the header would cost more than compiling nothing.
    if(type STREQUAL "EXECUTABLE")
      get_target_property(dir ${target} BINARY_DIR)
      set_source_files_properties(${dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()
