# Precompiled headers. Most of a batch's compile was parsing the Qt and standard headers, again in
# every batch of every library, test and benchmark. Each tier of the platform precompiles the
# headers of its floor once, and every other target reuses the one of the floor it links:
#   platform_data  (Qt Core, Sql)       the rules libraries and the data-floor tools;
#   platform_paint (adds Gui)           the document core, the report engine and layouts;
#   platform       (adds Widgets)       the window libraries, the programs, the benchmarks;
#   testsupport    (adds GoogleTest)    the test programs, which compile without optimisation
#                                       (a header precompiled with -O2 does not serve -O0).
# A floor's header holds nothing from above it, so a rules library still cannot reach a widget.
# Only with the unity build: file by file (ORV_UNITY=OFF, scripts/check-includes.sh) nothing is
# precompiled, so a file that leans on the header instead of including what it uses fails there.

set(ORV_PCH_DATA
  <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <set> <string> <string_view>
  <unordered_map> <utility> <vector>
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
  <QLocale> <QMap> <QObject> <QRegularExpression> <QString> <QStringList> <QVariant>
  <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord>)
set(ORV_PCH_PAINT ${ORV_PCH_DATA}
  <QColor> <QFont> <QFontMetricsF> <QImage> <QPainter> <QPageLayout> <QPageSize> <QPixmap>
  <QRectF> <QTextBlock> <QTextCursor> <QTextDocument> <QTextFormat> <QTextFrame> <QTextTable>)
set(ORV_PCH_WIDGETS ${ORV_PCH_PAINT}
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout>
  <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMessageBox> <QPlainTextEdit>
  <QPrinter> <QPushButton> <QRadioButton> <QScrollBar> <QTableView> <QTableWidget> <QTabWidget>
  <QTimer> <QVBoxLayout> <QWidget>)
set(ORV_PCH_TESTS ${ORV_PCH_WIDGETS} <QTemporaryDir> <gtest/gtest.h> <gmock/gmock.h>)

# The libraries whose headers a target compiles with: what it links, and what those pass on.
function(orv_compile_closure target out)
  get_target_property(pending ${target} LINK_LIBRARIES)
  set(seen)
  while(pending)
    list(POP_FRONT pending lib)
    if(NOT lib OR lib MATCHES "^\\$<" OR NOT TARGET ${lib} OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(passed ${lib} INTERFACE_LINK_LIBRARIES)
    if(passed)
      list(APPEND pending ${passed})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The target whose precompiled header serves `target`, or nothing. A header serves only a compile
# that defines the same macros it was made with (Qt's modules, GoogleTest's), so the target must
# link the donor: the picture library (Qt Gui alone) and the unoptimised picture tools (no
# GoogleTest) compile without one.
function(orv_pch_donor target out)
  set(${out} "" PARENT_SCOPE)
  orv_compile_closure(${target} closure)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_property(options DIRECTORY ${source_dir} PROPERTY COMPILE_OPTIONS)
  get_target_property(own_options ${target} COMPILE_OPTIONS)
  if("-O0" IN_LIST options OR "-O0" IN_LIST own_options)
    if(testsupport IN_LIST closure)
      set(${out} testsupport PARENT_SCOPE)
    endif()
  else()
    foreach(floor platform platform_paint platform_data)
      if(floor IN_LIST closure)
        set(${out} ${floor} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endif()
endfunction()

function(orv_precompile_headers)
  if(NOT ORV_UNITY)
    return()
  endif()
  target_precompile_headers(platform_data PRIVATE ${ORV_PCH_DATA})
  target_precompile_headers(platform_paint PRIVATE ${ORV_PCH_PAINT})
  target_precompile_headers(platform PRIVATE ${ORV_PCH_WIDGETS})
  set(donors platform_data platform_paint platform)
  if(TARGET testsupport)
    # The header is made with the donor's own definitions, which every user must share: the
    # support library's own go to its files instead.
    get_target_property(own_definitions testsupport COMPILE_DEFINITIONS)
    if(own_definitions)
      get_target_property(support_sources testsupport SOURCES)
      get_target_property(support_dir testsupport SOURCE_DIR)
      list(TRANSFORM support_sources PREPEND ${support_dir}/ REGEX "^[^/]")
      set_property(SOURCE ${support_sources} TARGET_DIRECTORY testsupport APPEND PROPERTY
                   COMPILE_DEFINITIONS ${own_definitions})
      set_property(TARGET testsupport PROPERTY COMPILE_DEFINITIONS "")
    endif()
    target_precompile_headers(testsupport PRIVATE ${ORV_PCH_TESTS})
    list(APPEND donors testsupport)
  endif()
  orv_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(target IN_LIST donors OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    orv_pch_donor(${target} donor)
    if(donor)
      target_precompile_headers(${target} REUSE_FROM ${donor})
    endif()
  endforeach()
endfunction()
