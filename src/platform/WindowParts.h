#pragma once
// The classes a window header names only by pointer: the connection, the Qt controls and the
// platform's own editors. One list here saves each window header its own.

class CDBConnection;

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace platform {
class MoneyEdit;
class NullableDateEdit;
class NullableTimeEdit;
class RateEdit;
} // namespace platform
