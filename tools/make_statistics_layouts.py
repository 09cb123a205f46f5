#!/usr/bin/env python3
# Writes the four statistics report layouts (data/layouts/06, 07, 09, 11) -- run from /work/main.
import json, os

FONT = {"family": "AR PL UMing TW", "size": 10}
LAND = {"size": "A4", "orientation": "landscape", "margins": [12, 12, 12, 10]}
PORT = {"size": "A4", "orientation": "portrait", "margins": [20, 20, 20, 20]}

def text(x, y, w, h, t, size=None, bold=None, align=None, valign="middle", shrink=False, wrap=False):
    it = {"type": "text", "x": x, "y": y, "w": w, "h": h, "text": t, "valign": valign}
    f = {}
    if size: f["size"] = size
    if bold is not None: f["bold"] = bold
    if f: it["font"] = f
    if align: it["align"] = align
    if shrink: it["shrink"] = True
    if wrap: it["wrap"] = True
    return it

def box(x, y, w, h, width=0.2, fill=None):
    b = {"type": "box", "x": x, "y": y, "w": w, "h": h, "width": width}
    if fill: b["fill"] = fill
    return b

def line(x, y, x2, y2, width=0.3):
    return {"type": "line", "x": x, "y": y, "x2": x2, "y2": y2, "width": width}

def cell(x, y, w, h, t, align="center", size=None, bold=None, fill=None):
    return [box(x, y, w, h, fill=fill), text(x + 0.8, y, w - 1.6, h, t, size=size, bold=bold, align=align, shrink=True)]

def columns(colspec, x0=0):
    out, x = [], x0
    for name, w, field, align in colspec:
        out.append((x, w, name, field, align))
        x += w
    return out, x

SCHOOL = ("LEFT JOIN (SELECT COALESCE(NULLIF(substr(schoolcode, 2), ''), '') AS 學校名稱, "
          "COALESCE(YR, '') AS yr, COALESCE(STP, '') AS stp FROM 系統參數 LIMIT 1) AS p ON 1 = 1")
EXEMPT = ("CASE WHEN b.dstng = 'A' THEN '免學' WHEN b.dstng = 'B' THEN '免術' ELSE '全測' END")
SPECIAL = "NOT (b.WEAKID IS NULL OR trim(b.WEAKID) = '')"
IDENTITY = ("LEFT JOIN (SELECT substr(WEAKID, 1, 1) AS k, min(特定對象) AS 特定對象 FROM 特定對象身份別 "
            "GROUP BY substr(WEAKID, 1, 1)) AS w ON w.k = b.WEAKID")

def page_footer(width):
    return {"height": 7, "items": [text(0, 1, width, 5, "第 {#page} 頁，共 {#pages} 頁", size=9, align="center")]}

def signatures(width, y):
    parts = ["承辦人：", "註冊組長：", "教務主任：", "校長："]
    w = width / len(parts)
    return [text(i * w, y, w, 7, p, size=11) for i, p in enumerate(parts)]

# ---------------------------------------------------------------- 06 學校報檢總表橫式
def report06():
    W = 273
    colspec = [("職類代碼", 18, "職類代碼", "center"), ("職類名稱", 51, "職類名稱", "left"),
            ("總報檢人數", 20, "總報檢人數", "right")]
    groups = [("一般學生", "一般"), ("特定對象", "特定對象"), ("已銷帳一般學生", "已銷帳一般"), ("已銷帳特定對象", "已銷帳特定對象")]
    for _, prefix in groups:
        for kind in ("全測", "免學", "免術"):
            colspec.append((kind, 15.3, prefix + kind, "right"))
    cols, right = columns(colspec)
    x0 = (W - right) / 2
    cols = [(x + x0, w, n, f, a) for x, w, n, f, a in cols]
    head = [text(0, 0, W, 9, "{學校}　{年度}年度在校生丙級技術士技能檢定學校報檢總表", size=16, bold=True, align="center"),
            text(0, 10, W, 5, "列印日期：{#today|roc}", size=9, align="right")]
    top, h1, h2 = 16, 7, 7
    for i, (x, w, n, f, a) in enumerate(cols):
        if i < 3:
            head += cell(x, top, w, h1 + h2, n, bold=True, fill="#eeeeee")
        else:
            head += cell(x, top + h1, w, h2, n, bold=True, fill="#eeeeee")
    for g, (caption, _) in enumerate(groups):
        x = cols[3 + 3 * g][0]
        head += cell(x, top, 3 * cols[3][1], h1, caption, bold=True, fill="#eeeeee")
    detail = []
    for x, w, n, f, a in cols:
        detail += cell(x, 0, w, 7, "{%s}" % f if a != "right" else "{%s|0}" % f, align=a)
    total = cell(cols[0][0], 0, cols[0][1] + cols[1][1], 8, "合　　計", bold=True, fill="#f4f4f4")
    for x, w, n, f, a in cols[2:]:
        total += cell(x, 0, w, 8, "{#sum:%s|0}" % f, align="right", bold=True, fill="#f4f4f4")
    total.append(text(0, 10, W, 5, "共 {#count} 個職類；已銷帳人數依學校完成銷帳之繳費單統計。", size=9))
    total += signatures(W, 22)
    return {
        "source": {"table": "報檢總統計表"},
        "orderBy": "職類代碼",
        "page": LAND, "font": FONT,
        "pageHeader": {"height": top + h1 + h2, "items": head},
        "detail": {"height": 7, "items": detail},
        "reportFooter": {"height": 32, "items": total},
        "pageFooter": page_footer(W),
        "noData": {"height": 12, "items": [text(0, 3, W, 6, "目前沒有任何報檢資料", size=11, align="center")]},
    }

# ---------------------------------------------------------------- 07 報名表封面用免試別
def report07():
    W = 170
    sql = [
        "SELECT x.職類代碼 AS 職類代碼, x.職類名稱 AS 職類名稱, x.免試名稱 AS 免試名稱, x.免試排序 AS 免試排序,",
        "  x.報名人數 AS 報名人數, x.特定對象人數 AS 特定對象人數, x.已繳費人數 AS 已繳費人數,",
        "  p.學校名稱 AS 學校名稱, p.yr AS yr, p.stp AS stp",
        "FROM (SELECT b.prf AS 職類代碼, COALESCE(max(t.職類名稱), max(b.prfname)) AS 職類名稱,",
        "        %s AS 免試名稱," % EXEMPT,
        "        CASE WHEN b.dstng = 'A' THEN 2 WHEN b.dstng = 'B' THEN 3 ELSE 1 END AS 免試排序,",
        "        count(*) AS 報名人數,",
        "        sum(CASE WHEN %s THEN 1 ELSE 0 END) AS 特定對象人數," % SPECIAL,
        "        sum(CASE WHEN b.SchoolCancelMoney <> 0 THEN 1 ELSE 0 END) AS 已繳費人數",
        "      FROM 報檢資料 AS b LEFT JOIN 在校生報檢職類 AS t ON t.職類代碼 = b.prf",
        "      WHERE b.prf IS NOT NULL",
        "      GROUP BY b.prf, 免試名稱, 免試排序) AS x",
        SCHOOL,
    ]
    items = [
        text(0, 10, W, 10, "{學校名稱}", size=20, bold=True, align="center"),
        text(0, 24, W, 10, "{yr}年度第{stp}梯次在校生丙級技術士技能檢定", size=17, bold=True, align="center"),
        text(0, 40, W, 16, "報　名　表　封　面", size=30, bold=True, align="center"),
        line(35, 60, W - 35, 60, 0.6),
    ]
    rows = [("職類代碼", "{職類代碼}"), ("職類名稱", "{職類名稱}"), ("報檢別", "{免試名稱}"),
            ("報名人數", "{報名人數} 人"), ("其中特定對象", "{特定對象人數} 人"), ("已繳費人數", "{已繳費人數} 人")]
    y = 75
    for label, value in rows:
        big = label in ("職類名稱", "報檢別")
        items += cell(15, y, 45, 16, label, size=16, bold=True, fill="#eeeeee")
        items += cell(60, y, W - 75, 16, value, size=22 if big else 18, bold=big)
        y += 16
    y += 12
    items += [text(15, y, W - 30, 7, "本封面內附本職類、本報檢別之報名表，請依學號順序排列後裝訂。", size=11)]
    y += 14
    items += cell(15, y, 45, 12, "收件日期", size=13, fill="#eeeeee")
    items += cell(60, y, W - 75, 12, "　　　年　　　月　　　日", size=13)
    items += cell(15, y + 12, 45, 12, "收件人簽章", size=13, fill="#eeeeee")
    items += cell(60, y + 12, W - 75, 12, "", size=13)
    items += cell(15, y + 24, 45, 12, "備　　註", size=13, fill="#eeeeee")
    items += cell(60, y + 24, W - 75, 12, "", size=13)
    return {
        "source": {"sql": sql},
        "orderBy": "職類代碼, 免試排序",
        "page": PORT, "font": FONT,
        "detail": {"height": 250, "newPageAfter": True, "items": items},
        "noData": {"height": 12, "items": [text(0, 3, W, 6, "目前沒有任何報檢資料", size=11, align="center")]},
    }

# ---------------------------------------------------------------- registers (09, 11)
def register(title, sql, order, colspec, group_by_trade, footer_total):
    W = 273
    cols, right = columns(colspec)
    x0 = (W - right) / 2
    cols = [(x + x0, w, n, f, a) for x, w, n, f, a in cols]
    head = [text(0, 0, W, 9, title, size=16, bold=True, align="center"),
            text(0, 10, W, 5, "列印日期：{#today|roc}", size=9, align="right")]
    top = 16
    if group_by_trade:
        head.append(text(cols[0][0], 10, 180, 6, "職類：{職類代碼}　{職類名稱}", size=12, bold=True))
    for x, w, n, f, a in cols:
        head += cell(x, top, w, 8, n, bold=True, fill="#eeeeee")
    detail = []
    for x, w, n, f, a in cols:
        t = "{%s|#,###,##0}" % f if f == "報檢費用" else "{%s}" % f
        # The subsidised items run to fifteen characters: a size smaller keeps them readable.
        detail += cell(x, 0, w, 7, t, align=a, size=9 if f == "補助項目" else None)
    doc = {
        "source": {"sql": sql},
        "orderBy": order,
        "page": LAND, "font": FONT,
        "pageHeader": {"height": top + 8, "items": head},
        "detail": {"height": 7, "items": detail},
        "pageFooter": page_footer(W),
        "noData": {"height": 12, "items": [text(0, 3, W, 6, "目前沒有任何報檢資料", size=11, align="center")]},
    }
    if group_by_trade:
        doc["groups"] = [{
            "column": "職類代碼",
            "header": {"height": 0.1, "newPageBefore": True, "items": []},
            "footer": {"height": 10, "items": [text(cols[0][0], 2, right, 6,
                       "本職類報檢人數：{#count} 人　已繳費：{#sum:已繳|0} 人　報檢費用合計：{#sum:報檢費用|#,###,##0} 元",
                       size=11, bold=True)]},
        }]
    doc["reportFooter"] = {"height": 24, "items": [text(cols[0][0], 2, right, 6, footer_total, size=11, bold=True)]
                           + signatures(W, 14)}
    return doc

def report09():
    sql = [
        "SELECT b.prf AS 職類代碼, COALESCE(t.職類名稱, b.prfname) AS 職類名稱,",
        "  ROW_NUMBER() OVER (PARTITION BY b.prf ORDER BY s.部別, s.科, s.年, s.班, s.學號, b.cancelcode) AS 序號,",
        "  COALESCE(s.部別, CASE WHEN b.EnterKind = 'G' THEN '團報' ELSE '' END) AS 部別,",
        "  s.科 AS 科, s.年 AS 年, s.班 AS 班, s.學號 AS 學號, COALESCE(s.姓名, b.name) AS 姓名,",
        "  b.idno AS 身分證, %s AS 免試名稱, b.dstngyear AS 免試年度," % EXEMPT,
        "  CASE WHEN %s THEN COALESCE(w.特定對象, b.WEAKID) ELSE '' END AS 特定對象," % SPECIAL,
        "  b.SUMMONEY AS 報檢費用, CASE WHEN b.SchoolCancelMoney <> 0 THEN 1 ELSE 0 END AS 已繳,",
        "  CASE WHEN b.SchoolCancelMoney <> 0 THEN '已繳' ELSE '未繳' END AS 繳費情形, b.paydate AS 繳費日期,",
        "  b.cancelcode AS cancelcode, p.學校名稱 AS 學校名稱, p.yr AS yr, p.stp AS stp",
        "FROM 報檢資料 AS b",
        "LEFT JOIN 學籍資料 AS s ON s.身分證 = b.idno AND b.EnterKind = 'V'",
        "LEFT JOIN 在校生報檢職類 AS t ON t.職類代碼 = b.prf",
        IDENTITY,
        SCHOOL,
        "WHERE b.prf IS NOT NULL",
    ]
    colspec = [("序號", 11, "序號", "center"), ("部別", 18, "部別", "center"), ("科別", 28, "科", "center"),
            ("年級", 16, "年", "center"), ("班級", 14, "班", "center"), ("學號", 20, "學號", "center"),
            ("姓名", 24, "姓名", "center"), ("身分證字號", 26, "身分證", "center"), ("報檢別", 14, "免試名稱", "center"),
            ("免試年度", 15, "免試年度", "center"), ("特定對象", 27, "特定對象", "center"),
            ("報檢費用", 18, "報檢費用", "right"), ("繳費情形", 15, "繳費情形", "center"), ("繳費日期", 20, "繳費日期", "center")]
    return register("{學校名稱}　{yr}年度第{stp}梯次在校生丙級技術士技能檢定各職類繳交報名表清冊", sql,
                    "職類代碼, 序號", colspec, True, "全校報檢人數合計：{#count} 人　已繳費：{#sum:已繳|0} 人")

def report11():
    sql = [
        "SELECT ROW_NUMBER() OVER (ORDER BY b.prf, s.部別, s.科, s.年, s.班, s.學號, b.cancelcode) AS 序號,",
        "  b.prf AS 職類代碼, COALESCE(t.職類名稱, b.prfname) AS 職類名稱,",
        "  s.部別 AS 部別, s.科 AS 科, s.年 AS 年, s.班 AS 班, s.學號 AS 學號, COALESCE(s.姓名, b.name) AS 姓名,",
        "  b.idno AS 身分證, %s AS 免試名稱, COALESCE(w.特定對象, b.WEAKID) AS 特定對象," % EXEMPT,
        "  NULLIF(substr(CASE WHEN b.subsidy1 = 'Y' THEN '、審查費' ELSE '' END",
        "    || CASE WHEN b.subsidy2 = 'Y' THEN '、學科測試費' ELSE '' END",
        "    || CASE WHEN b.subsidy3 = 'Y' THEN '、術科測試費' ELSE '' END, 2), '') AS 補助項目,",
        "  b.SUMMONEY AS 報檢費用, CASE WHEN b.SchoolCancelMoney <> 0 THEN 1 ELSE 0 END AS 已繳,",
        "  CASE WHEN b.SchoolCancelMoney <> 0 THEN '已繳' ELSE '未繳' END AS 繳費情形,",
        "  b.cancelcode AS cancelcode, p.學校名稱 AS 學校名稱, p.yr AS yr, p.stp AS stp",
        "FROM 報檢資料 AS b",
        "LEFT JOIN 學籍資料 AS s ON s.身分證 = b.idno AND b.EnterKind = 'V'",
        "LEFT JOIN 在校生報檢職類 AS t ON t.職類代碼 = b.prf",
        IDENTITY,
        SCHOOL,
        "WHERE b.prf IS NOT NULL AND %s" % SPECIAL,
    ]
    colspec = [("序號", 10, "序號", "center"), ("職類代碼", 16, "職類代碼", "center"), ("職類名稱", 25, "職類名稱", "left"),
            ("部別", 12, "部別", "center"), ("科別", 19, "科", "center"), ("年級", 14, "年", "center"),
            ("班級", 12, "班", "center"), ("學號", 16, "學號", "center"), ("姓名", 20, "姓名", "center"),
            ("身分證字號", 24, "身分證", "center"), ("報檢別", 12, "免試名稱", "center"),
            ("特定對象身分別", 24, "特定對象", "center"), ("補助項目", 52, "補助項目", "left"),
            ("報檢費用", 16, "報檢費用", "right")]
    return register("{學校名稱}　{yr}年度第{stp}梯次在校生丙級技術士技能檢定特定對象清冊", sql,
                    "序號", colspec, False, "特定對象報檢人數合計：{#count} 人　已繳費：{#sum:已繳|0} 人")

for name, doc in [("06學校報檢總表橫式", report06()), ("07報名表封面用免試別", report07()),
                  ("09職類報檢清冊橫式", report09()), ("11特定對象清冊", report11())]:
    with open(os.path.join("data", "layouts", name + ".json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
print("ok")
