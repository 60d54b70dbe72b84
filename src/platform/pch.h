#pragma once
// Headers nearly every translation unit pulls in; compiled once and shared by all targets.
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
#include <QtSql>
#include <memory>
#include <optional>
#include <string>
#include <vector>
