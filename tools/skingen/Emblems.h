#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>

// Line-art motifs drawn faintly into backgrounds as watermarks. Each is drawn around
// centre, at scale 1 about 100 pixels across for the study emblem and 40 for the others.
namespace skin {

/// An open book under a graduation cap: the program's subject in one picture.
void drawStudyEmblem(QPainter& painter, QPointF centre, qreal scale, const QColor& color);

void drawMagnifier(QPainter& painter, QPointF centre, qreal scale, const QColor& color);

void drawPadlock(QPainter& painter, QPointF centre, qreal scale, const QColor& color);

void drawMegaphone(QPainter& painter, QPointF centre, qreal scale, const QColor& color);

}  // namespace skin
