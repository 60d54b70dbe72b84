#pragma once
// The classes a window header names only by pointer: the connection, the Qt controls and layouts,
// and the platform's own editors. One list here saves each window header its own.

class CDBConnection;

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTableWidgetItem;
class QTextEdit;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;

namespace platform {
class MoneyEdit;
class NullableDateEdit;
class NullableTimeEdit;
class RateEdit;
} // namespace platform
