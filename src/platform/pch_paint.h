#pragma once
// The precompiled header of the paint tier and of the report engine: the data tier's headers plus
// the Gui headers that measure and paint on paper. No widget header: these targets are fenced.
#include "platform/pch_data.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QTextDocument>
