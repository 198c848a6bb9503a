# Headers that nearly every file of a target includes, parsed once per target instead of once per
# file: most of a clean build was spent reading the standard library, Qt and GoogleTest again and
# again. Only outside headers go here, so a change to our own headers rebuilds no more than before.
option(QUOR_PCH "Precompile the common standard, Qt and test headers" ON)

set(QUOR_PCH_STD <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <string> <utility>
    <vector>)
set(QUOR_PCH_QT <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QGridLayout>
    <QGroupBox> <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QPainter> <QPushButton>
    <QRadioButton> <QString> <QTableWidget> <QVBoxLayout> <QWidget>)
set(QUOR_PCH_TEST <gtest/gtest.h> <filesystem> <fstream>)

# quor_precompile(<target> [QT] [TEST])
function(quor_precompile target)
    cmake_parse_arguments(PCH "QT;TEST" "" "" ${ARGN})
    if(NOT QUOR_PCH)
        return()
    endif()
    set(headers ${QUOR_PCH_STD})
    if(PCH_QT)
        list(APPEND headers ${QUOR_PCH_QT})
    endif()
    if(PCH_TEST)
        list(APPEND headers ${QUOR_PCH_TEST})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
