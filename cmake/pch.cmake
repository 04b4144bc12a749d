# Precompiled headers. Nearly all of a file's compile time here is parsing the
# Qt and standard headers it includes; with these headers compiled once per
# build, a file costs only its own code. One header set is compiled once and
# reused by every target (programs, their libraries, the scenario runner), and
# one more with GoogleTest added by the unit tests. For a new target:
#
#   project_pch(my_target)          # or project_pch(my_test TESTS)
#
# A PCH can only be reused by compiles whose flags and definitions match the
# ones it was made with (GCC refuses it otherwise: -Winvalid-pch, an error under
# -Werror), so every target using it gets the same Qt modules' usage.
# Configure with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON to check that each file
# includes what it uses.
include_guard(GLOBAL)

set(PROJECT_PCH_HEADERS
  <algorithm> <array> <cmath> <functional> <limits> <map> <memory> <optional> <set>
  <stdexcept> <string> <utility> <vector>
  <QString> <QStringList> <QList> <QHash> <QMap> <QVariant> <QVariantMap> <QByteArray>
  <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QTemporaryDir> <QTimer> <QLocale>
  <QRegularExpression> <QEvent>
  <QKeyEvent> <QFont> <QFontMetricsF> <QImage> <QPainter> <QScreen>
  <QApplication> <QWidget> <QDialog> <QLabel> <QPushButton> <QToolButton> <QLineEdit>
  <QComboBox> <QVBoxLayout> <QHBoxLayout> <QGridLayout> <QFormLayout> <QFrame> <QGroupBox>
  <QMessageBox> <QScrollArea> <QStyle> <QTableView> <QAbstractTableModel>
  <QSqlDatabase> <QSqlQuery> <QSqlError>
  <QPrinter>)

# What every target using the PCH compiles with: all the Qt modules we use.
add_library(project_pch_usage INTERFACE)
target_link_libraries(project_pch_usage INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::PrintSupport)

# The targets that own the two PCHs; they compile nothing else.
set(_pch_source ${CMAKE_CURRENT_LIST_DIR}/pch.cpp)
add_library(project_pch OBJECT ${_pch_source})
target_link_libraries(project_pch PRIVATE project_pch_usage)
target_precompile_headers(project_pch PRIVATE ${PROJECT_PCH_HEADERS})
set_target_properties(project_pch PROPERTIES AUTOMOC OFF AUTORCC OFF)

find_package(GTest QUIET)
if(TARGET GTest::gtest)
  add_library(project_pch_tests OBJECT ${_pch_source})
  target_link_libraries(project_pch_tests PRIVATE project_pch_usage GTest::gtest)
  target_precompile_headers(project_pch_tests PRIVATE ${PROJECT_PCH_HEADERS} <gtest/gtest.h>)
  set_target_properties(project_pch_tests PROPERTIES AUTOMOC OFF AUTORCC OFF)
endif()

# project_pch(target [TESTS]): compile target's files with the shared PCH
# (TESTS: the one with GoogleTest; the target must link GTest::gtest).
function(project_pch target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "TESTS" "" "")
  set(host project_pch)
  if(arg_TESTS)
    set(host project_pch_tests)
  endif()
  target_link_libraries(${target} PRIVATE project_pch_usage)
  target_precompile_headers(${target} REUSE_FROM ${host})
  # A program's or a test's moc file is empty or nearly (its windows live in
  # libraries), and loading the PCH would cost more than the file.
  get_target_property(type ${target} TYPE)
  get_target_property(automoc ${target} AUTOMOC)
  if(automoc AND type MATCHES "EXECUTABLE|OBJECT_LIBRARY")
    get_target_property(bin ${target} BINARY_DIR)
    set_source_files_properties(${bin}/${target}_autogen/mocs_compilation.cpp
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()
