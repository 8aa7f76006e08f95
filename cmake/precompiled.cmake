# Precompiled headers. Nearly every unit includes Qt's widget headers and the
# standard library, and parsing them is most of a small unit's compile time.
# Each set is compiled once per build tree, by a target of its own, and the
# other targets reuse it; a unit that gets it still includes what it uses, so
# a build without them (-DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON, as the fuzz
# build does) compiles the same code. The compiler cache keeps them as well.

set(XBAR_PCH_STD <algorithm> <array> <atomic> <chrono> <cstdint> <cstring> <functional>
  <map> <memory> <mutex> <optional> <set> <string> <string_view> <thread> <utility> <vector>)
set(XBAR_PCH_QT <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo>
  <QObject> <QPointer> <QString> <QStringList> <QTimer>
  <QAbstractButton> <QApplication> <QComboBox> <QLabel> <QLineEdit> <QPlainTextEdit>
  <QPushButton> <QStackedWidget> <QWidget>)

# The program's widget libraries.
add_library(xbar_pch_widgets OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_stub.cpp)
target_link_libraries(xbar_pch_widgets PRIVATE Qt6::Widgets)
target_precompile_headers(xbar_pch_widgets PRIVATE ${XBAR_PCH_STD} ${XBAR_PCH_QT})

# xbar_reuse_pch(target...): the targets compile with the widget set.
function(xbar_reuse_pch)
  foreach(_t ${ARGN})
    target_precompile_headers(${_t} REUSE_FROM xbar_pch_widgets)
  endforeach()
endfunction()

# The widget-free libraries: Qt Core and the standard library only, so that
# they still cannot use a widget without saying so.
set(XBAR_PCH_CORE <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo>
  <QObject> <QString> <QStringList>)
add_library(xbar_pch_core OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_stub.cpp)
target_link_libraries(xbar_pch_core PRIVATE Qt6::Core)
target_precompile_headers(xbar_pch_core PRIVATE ${XBAR_PCH_STD} ${XBAR_PCH_CORE})

function(xbar_reuse_core_pch)
  foreach(_t ${ARGN})
    target_precompile_headers(${_t} REUSE_FROM xbar_pch_core)
  endforeach()
endfunction()
