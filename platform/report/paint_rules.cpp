// Frames: solid ones gathered as rules, joined end to end where the frames of
// neighbouring cells meet, and drawn once each.
#include <algorithm>
#include <vector>

#include "report/paint_painter.h"

namespace report::painting {

void Painter::paintFrame(const PageItem& item) {
    if (!item.frame) return;
    const QRectF r = px(item.rect);
    if (item.penStyle != Qt::SolidLine) {
        // A dotted or dashed frame keeps its own pattern: joined rules would
        // shift the dots of the next cell.
        usePen(pen(item));
        if (item.frame == kAllSides) {
            p_->setBrush(Qt::NoBrush);
            p_->drawRect(r);
            return;
        }
        if (item.frame & Side::Top) p_->drawLine(r.topLeft(), r.topRight());
        if (item.frame & Side::Bottom) p_->drawLine(r.bottomLeft(), r.bottomRight());
        if (item.frame & Side::Left) p_->drawLine(r.topLeft(), r.bottomLeft());
        if (item.frame & Side::Right) p_->drawLine(r.topRight(), r.bottomRight());
        return;
    }
    const double w = penWidth(item);
    // A whole frame closes its corners, as a rectangle's outline does; a side
    // alone stops at the corner, as a line does.
    const double reach = item.frame == kAllSides ? w / 2 : 0;
    if (item.frame & Side::Top) addRule(false, r.top(), r.left() - reach, r.right() + reach, w);
    if (item.frame & Side::Bottom) addRule(false, r.bottom(), r.left() - reach, r.right() + reach, w);
    if (item.frame & Side::Left) addRule(true, r.left(), r.top() - reach, r.bottom() + reach, w);
    if (item.frame & Side::Right) addRule(true, r.right(), r.top() - reach, r.bottom() + reach, w);
}

void Painter::addRule(bool vertical, double at, double from, double to, double width) {
    auto& rules = rules_[RuleKey{vertical, fixed(at, 1024), fixed(width, 1024)}];
    rules.push_back({at, std::min(from, to), std::max(from, to)});
}

// Each edge of a table is drawn once, end to end: the rules of neighbouring
// cells that meet or overlap become one line.
void Painter::flushRules() {
    if (rules_.empty()) return;
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
        std::vector<Rule>& rules = it->second;
        std::sort(rules.begin(), rules.end(), [](const Rule& a, const Rule& b) { return a.from < b.from; });
        QPen rulePen(Qt::black, double(it->first.width) / 1024, Qt::SolidLine);
        rulePen.setCapStyle(Qt::FlatCap);
        usePen(rulePen);
        const double gap = 1e-3;
        for (size_t i = 0; i < rules.size();) {
            Rule joined = rules[i];
            size_t j = i + 1;
            while (j < rules.size() && rules[j].from <= joined.to + gap) {
                joined.to = std::max(joined.to, rules[j].to);
                ++j;
            }
            if (it->first.vertical)
                p_->drawLine(QPointF(joined.at, joined.from), QPointF(joined.at, joined.to));
            else
                p_->drawLine(QPointF(joined.from, joined.at), QPointF(joined.to, joined.at));
            i = j;
        }
    }
    rules_.clear();
}

}  // namespace report::painting
