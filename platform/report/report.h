#pragma once
// Banded reports: a template of bands and items (in millimetres), laid out over a
// data source into a page model, then previewed, printed or written as PDF.
//
//   using namespace report;
//   Template t(PageSize::A4, Orientation::Portrait, Margins::all(10));
//   const double w = t.bandWidth();                       // 190 mm
//   const Columns cols(w, {50, 20, 25, 25});              // first column rightmost
//
//   auto& ph = t.band(BandKind::PageHeader, 14);
//   ph.text({w - 80, 0, 80, 7}, ": قائمــة المـــواد للثلاثــــي ").font(14).bold();
//   ph.slot({w - 120, 0, 40, 7}, "trim");
//   ph.system({0, 0, 30, 7}, SystemData::PageOfPages);    // "1 / 3"
//
//   auto& ch = t.band(BandKind::ColumnHeader, 8);
//   ch.text(cols.cell(0, 0, 8), "المـــادة").frame().center().bold();
//   ...
//   auto& d = t.band(BandKind::Detail, 7);
//   d.field(cols.cell(0, 0, 7), "Matiere").frame();
//   d.field(cols.cell(2, 0, 7), "Prix_u", "#0.00").frame();
//   d.expr(cols.cell(3, 0, 7), field("qt") * field("prix_u"), "#0.00").frame();
//
//   auto& s = t.band(BandKind::Summary, 10);
//   s.sum(cols.cell(3, 0, 8), "tt", "### ### ##0.00 ").bold();
//
//   t.setSlot("trim", quarter);                           // filled by the handler
//   CursorSource rows(itemsCursor);                       // or RowListSource, TableSource
//   previewService.preview(layout(t, rows), this);
//
// Card sheets: t.setColumns(3, 63.2) lays the detail band three across (from the
// right), then down. Two copies of one document side by side on a landscape
// page: t.setCopies(2), with items marked .copy(k) where the copies differ.
// A form without rows: layout(t). Charts: band.chart(rect, "name") and
// t.setChart("name", BarChart{...}).
#include "report/datasource.h"
#include "report/document.h"
#include "report/export_table.h"
#include "report/expr.h"
#include "report/layout.h"
#include "report/paint.h"
#include "report/preview.h"
#include "report/template.h"
