#!/usr/bin/env python3
"""Writes the payment slip layouts data/layouts/<report name>.json (run from the tree's root).

The JSON files are the source the data file generator stores; this script only saves typing
when the slips are redesigned. Coordinates in mm on an A4 portrait page.
"""
import json
import os
import sys

FONT = "AR PL UMing TW"
LEFT, RIGHT = 18.0, 200.0   # the parts' content, right of the vertical part strip
GRAY = "#e6e6e6"


def text(x, y, w, h, t, size=None, bold=None, align="left", valign="middle", shrink=False, wrap=False):
    d = {"type": "text", "x": round(x, 2), "y": round(y, 2), "w": round(w, 2), "h": round(h, 2), "text": t}
    font = {}
    if size:
        font["size"] = size
    if bold is not None:
        font["bold"] = bold
    if font:
        d["font"] = font
    if align != "left":
        d["align"] = align
    if valign != "middle":
        d["valign"] = valign
    if shrink:
        d["shrink"] = True
    if wrap:
        d["wrap"] = True
    return d


def box(x, y, w, h, width=0.25, fill=None, dash=False):
    d = {"type": "box", "x": round(x, 2), "y": round(y, 2), "w": round(w, 2), "h": round(h, 2), "width": width}
    if fill:
        d["fill"] = fill
    if dash:
        d["dash"] = True
    return d


def line(x, y, x2, y2, width=0.25, dash=False):
    d = {"type": "line", "x": round(x, 2), "y": round(y, 2), "x2": round(x2, 2), "y2": round(y2, 2), "width": width}
    if dash:
        d["dash"] = True
    return d


def barcode(x, y, w, h, value, module=0.25):
    return {"type": "barcode", "x": x, "y": round(y, 2), "w": w, "h": h, "value": value, "symbology": "code39",
            "module": module, "align": "center", "showText": True, "textSize": 8}


def strip(y, h, label):
    """The shaded column at the left edge that names the part, its characters set vertically."""
    return [box(8, y + 2, 8, h - 4, 0.35, GRAY),
            text(8, y + 2, 8, h - 4, "\n".join(label), 10.5, True, "center")]


def cut_line(y):
    return [line(6, y, 204, y, 0.3, dash=True),
            box(80, y - 2, 50, 4, 0, "#ffffff"),
            text(80, y - 2, 50, 4, "請沿虛線剪開", 7, False, "center")]


def heading(y, title, part, big=False):
    if big:
        return [text(LEFT, y + 3, RIGHT - LEFT, 8, "{學校名稱}　{yr}年度在校生丙級技術士技能檢定" + title, 15, True, "center", shrink=True),
                text(LEFT, y + 11.5, 90, 5, part, 9.5),
                text(RIGHT - 90, y + 11.5, 90, 5, "帳單編號：{cancelcode}", 9.5, False, "right")]
    return [text(LEFT, y + 2, RIGHT - LEFT, 7, "{學校名稱}　{yr}年度在校生丙級技術士技能檢定" + title, 13, True, "center", shrink=True),
            text(LEFT, y + 9, 90, 4.5, part, 8.5),
            text(RIGHT - 90, y + 9, 90, 4.5, "帳單編號：{cancelcode}", 8.5, False, "right")]


def grid(x, y, w, rowh, rows, label_w=22, value_size=10.5):
    """Rows of label/value cells; each row: [(label, value, share), ...], shares add up to 1."""
    items = []
    items.append(box(x, y, w, rowh * len(rows), 0.4))
    for r, cells in enumerate(rows):
        yy = y + r * rowh
        if r:
            items.append(line(x, yy, x + w, yy, 0.2))
        xx = x
        for i, (label, value, share) in enumerate(cells):
            cw = w * share
            if i:
                items.append(line(xx, yy, xx, yy + rowh, 0.2))
            items.append(box(xx, yy, label_w, rowh, 0, GRAY))
            items.append(line(xx + label_w, yy, xx + label_w, yy + rowh, 0.2))
            items.append(text(xx + 1, yy, label_w - 2, rowh, label, 9, False, "center", shrink=True))
            items.append(text(xx + label_w + 1.5, yy, cw - label_w - 3, rowh, value, value_size, False, "left", shrink=True))
            xx += cw
    return items


def signers(x, y, w, h, stamp_label):
    """The stamp boxes of the signers and of the receiving post office."""
    items = []
    cells = [("校長", "{President}"), ("主辦會計", "{Accountant}"), ("出納", "{Cashier}")]
    cw = (w - 50) / 3
    for i, (label, value) in enumerate(cells):
        xx = x + i * cw
        items.append(box(xx, y, cw, h, 0.3))
        items.append(box(xx, y, cw, 4.5, 0, GRAY))
        items.append(line(xx, y + 4.5, xx + cw, y + 4.5, 0.2))
        items.append(text(xx, y, cw, 4.5, label, 8.5, False, "center"))
        items.append(text(xx, y + 4.5, cw, h - 4.5, value, 12 if h > 20 else 11, False, "center"))
    sx = x + 3 * cw + 2
    items.append(box(sx, y, 48, h, 0.3, dash=True))
    items.append(text(sx, y + 0.5, 48, 4, stamp_label, 8, False, "center", "top"))
    return items


def amount_boxes(x, y, w, k=1.0):
    """新臺幣 in capital numerals, one digit to a box, 億 down to 元, and the amount in figures."""
    items = []
    units = ["億", "仟萬", "佰萬", "拾萬", "萬", "仟", "佰", "拾", "元"]
    label_w = 16
    cw = (w - label_w) / len(units)
    bh, uh = 12 * k, 5 * k
    items.append(box(x, y, w, bh, 0.4))
    items.append(box(x, y, label_w, bh, 0, GRAY))
    items.append(text(x, y, label_w, bh, "新臺幣\n（大寫）", 8, False, "center"))
    items.append(line(x + label_w, y, x + label_w, y + bh, 0.2))
    items.append(line(x + label_w, y + uh, x + w, y + uh, 0.2))
    for i, u in enumerate(units):
        xx = x + label_w + i * cw
        if i:
            items.append(line(xx, y, xx, y + bh, 0.2))
        items.append(text(xx, y, cw, uh, u, 7.5, False, "center"))
        items.append(text(xx, y + uh, cw, bh - uh, "{summoney|capital:%d}" % (len(units) - i), 11 * min(k, 1.2), False, "center"))
    return items


def barcodes(x, y, w, step=16, codes=("familycode1", "familycode2", "familycode3")):
    items = []
    rows = [("第一段", "{%s}" % codes[0]), ("第二段", "{%s}" % codes[1]), ("第三段", "{%s}" % codes[2])]
    for i, (label, value) in enumerate(rows):
        yy = y + i * step + (step - 16) / 2
        items.append(text(x, yy, 9, 11, label, 7.5, False, "center"))
        items.append(barcode(x + 9, yy, w - 9, 15, value))
    return items


# ---- parts ---------------------------------------------------------------------------------

def receipt_part(y, h, title, label, payer_rows, notes, big_rows=()):
    """The payer's receipt: who pays what by when, the codes, the signers' stamps. A half page
    (two-part slips) takes roomier rows and the extra rows big_rows."""
    big = h > 120
    rowh = 8.6 if big else 6.6
    items = strip(y, h, label) + heading(y, title, "第一聯　" + label + "（繳款人收執）", big)
    gy = y + (17 if big else 14.5)
    rows = payer_rows + (list(big_rows) if big else []) + [
        [("繳費金額", "新臺幣 {summoney|#,###,##0} 元整", 0.5), ("繳費期限", "{PAYENDDATE|roc}", 0.5)],
        [("金額大寫", "新臺幣 {chinamoney} 元整", 1.0)],
        [("郵局銷帳編號", "{POSTCHK}", 0.5), ("轉帳銷帳編號", "{ATMCHK}", 0.5)],
        [("郵政劃撥帳號", "{POsTACCOUNT}", 0.5), ("戶名", "{學校名稱}", 0.5)],
    ]
    items += grid(LEFT, gy, RIGHT - LEFT, rowh, rows, value_size=11.5 if big else 10.5)
    sy = gy + rowh * len(rows) + (4 if big else 2.5)
    sh = 24 if big else 15
    items += signers(LEFT, sy, RIGHT - LEFT, sh, "收款郵局戳記")
    ny = sy + sh + (3 if big else 1.5)
    if notes and ny + 4 < y + h - 1:
        items.append(text(LEFT, ny, RIGHT - LEFT, y + h - 1.5 - ny, "注意事項：" + notes, 9 if big else 7.5,
                          False, "left", "top", wrap=True))
    return items


def stub_part(y, h, title, label, rows, hint, use="繳費後交回學校", boxes=("繳款人簽章", "導師簽收", "學校收件章")):
    """The receipt stub the payer hands back to the school once paid (or the school's copy)."""
    rowh = 6.6
    items = strip(y, h, label) + heading(y, title, "第二聯　" + label + "（" + use + "）")
    gy = y + 14.5
    rows = rows + [
        [("繳費金額", "新臺幣 {summoney|#,###,##0} 元整", 0.5), ("繳費期限", "{PAYENDDATE|roc}", 0.5)],
        [("郵局銷帳編號", "{POSTCHK}", 0.5), ("帳單編號", "{cancelcode}", 0.5)],
    ]
    items += grid(LEFT, gy, RIGHT - LEFT, rowh, rows)
    sy = gy + rowh * len(rows) + 2.5
    sh = y + h - 3 - sy - 6
    cw = (RIGHT - LEFT - 4) / 3
    for i, lab in enumerate(boxes):
        xx = LEFT + i * (cw + 2)
        items.append(box(xx, sy, cw, sh, 0.3, dash=(i == 2)))
        items.append(text(xx, sy + 0.5, cw, 4, lab, 8, False, "center", "top"))
    items.append(text(LEFT, y + h - 8, RIGHT - LEFT, 5, hint, 8, False, "left"))
    return items


def post_part(y, h, title, label, number, payer_line, notes=None, codes=("familycode1", "familycode2", "familycode3")):
    """The post office's part: account, payer, the amount in boxes and the three barcodes."""
    big = h > 120
    k = 1.3 if big else 1.0
    items = strip(y, h, label) + heading(y, title, "第%s聯　%s（郵局收款後存查）" % (number, label), big)
    lx, lw = LEFT, 92.0
    gy = y + (17 if big else 14.5)
    rowh = 6.6 * k
    rows = [
        [("郵政劃撥帳號", "{POsTACCOUNT}", 1.0)],
        [("戶名", "{學校名稱}", 1.0)],
        [payer_line],
        [("繳費期限", "{PAYENDDATE|roc}", 1.0)],
        [("郵局銷帳編號", "{POSTCHK}", 1.0)],
    ]
    items += grid(lx, gy, lw, rowh, rows, value_size=11.5 if big else 10.5)
    ay = gy + rowh * len(rows) + 2 * k
    items += amount_boxes(lx, ay, lw, k)
    items.append(text(lx, ay + 12 * k + 0.5, lw, 5.5 * k, "小寫金額：NT$ {summoney|#,###,##0} 元", 10 * min(k, 1.2), True, "left"))
    bx = lx + lw + 3
    step = 16 * k
    bh = 3 * step + 1.5
    items.append(box(bx, gy, RIGHT - bx, bh, 0.3))
    items += barcodes(bx + 1, gy + 1, RIGHT - bx - 2, step, codes)
    sy = gy + bh + 2
    sh = y + h - 3 - sy
    if notes:
        sh = min(sh, 34 if big else 22)
    items.append(box(bx, sy, RIGHT - bx, sh, 0.3, dash=True))
    items.append(text(bx, sy + 0.5, RIGHT - bx, 4, "經辦局章戳", 8, False, "center", "top"))
    if notes:
        ny = ay + 12 * k + 6.5 * k
        items.append(text(LEFT, ny, lw, y + h - 2 - ny, "注意事項：" + notes, 8.5 if big else 7.5, False, "left", "top", wrap=True))
    return items


# ---- record sources ------------------------------------------------------------------------

BILLS_SQL = [
    "SELECT b.*, s.部別 AS 部別, s.科 AS 科, s.年 AS 年, s.班 AS 班, s.學號 AS 學號,",
    "  trim(COALESCE(s.部別, '') || ' ' || COALESCE(s.科, '') || ' ' || COALESCE(s.年, '') || ' ' || COALESCE(s.班, '')) AS 班級,",
    "  COALESCE(NULLIF(substr(p.schoolcode, 2), ''), sc.學校, '') AS 學校名稱,",
    "  COALESCE(sc.郵遞區號, '') AS 學校郵遞區號, COALESCE(sc.學校地址, '') AS 學校地址,",
    "  COALESCE(b.SUMMONEY, 0) - COALESCE(b.MONEY, 0) AS 簡章費,",
    "  CASE upper(COALESCE(b.dstng, '')) WHEN 'A' THEN '免學' WHEN 'B' THEN '免術' ELSE '全測' END",
    "    || CASE WHEN COALESCE(b.dstng, '') <> '' AND COALESCE(b.dstngyear, '') <> ''",
    "            THEN '（' || b.dstngyear || '年度通過）' ELSE '' END AS 免試別,",
    "  trim(COALESCE(b.prf, '') || ' ' || COALESCE(b.prfname, '')",
    "    || CASE WHEN COALESCE(b.SkillList, '') <> '' THEN '（' || b.SkillList || '）' ELSE '' END) AS 報檢職類",
    "FROM 報檢資料 AS b",
    "LEFT JOIN 學籍資料 AS s ON b.idno = s.身分證",
    "LEFT JOIN 學校代碼表 AS sc ON sc.代碼 = b.vunroperson",
    "LEFT JOIN (SELECT schoolcode FROM 系統參數 LIMIT 1) AS p ON 1 = 1",
]


def _char_value(col, i):
    """The barcode value of the i-th character of col (0-9 as digits, A-I/J-R 1-9, S-Z 2-9)."""
    c = "upper(substr(%s, %d, 1))" % (col, i)
    return ("(CASE WHEN {c} GLOB '[0-9]' THEN unicode({c}) - 48 WHEN {c} GLOB '[A-I]' THEN unicode({c}) - 64 "
            "WHEN {c} GLOB '[J-R]' THEN unicode({c}) - 73 WHEN {c} GLOB '[S-Z]' THEN unicode({c}) - 81 ELSE 0 END)"
            ).format(c=c)


def _sum(col, positions):
    return " + ".join(_char_value(col, i) for i in positions)


# A reissued slip carries its new deadline (PAYENDDATE) in barcodes 1 and 3 as well: the post
# office reads the deadline from barcode 1 and refuses a slip past it. Barcode 1 is the last 6
# digits of the deadline and the bill's 3-character collection code; barcode 3 keeps its padded
# amount and gets its two check characters anew (odd and even position sums of barcode 2, barcode
# 1 and the amount, mod 11; 0 and 10 give A/B and X/Y). A bill whose codes do not have that form
# keeps the barcodes it was built with.
REISSUE_SQL = (["SELECT r.*,"] +
               ["  CASE WHEN r.條碼可更新 THEN r.新條碼一 ELSE r.familycode1 END AS 條碼一,",
                "  CASE WHEN r.條碼可更新 THEN '0000'",
                "    || CASE r.檢查一 WHEN 0 THEN 'A' WHEN 10 THEN 'B' ELSE CAST(r.檢查一 AS TEXT) END",
                "    || CASE r.檢查二 WHEN 0 THEN 'X' WHEN 10 THEN 'Y' ELSE CAST(r.檢查二 AS TEXT) END",
                "    || substr(r.familycode3, 7, 9) ELSE r.familycode3 END AS 條碼三",
                "FROM (SELECT q.*,",
                "  (" + _sum("q.familycode2", range(1, 26, 2)) + " + " + _sum("q.新條碼一", range(1, 10, 2)) +
                " + " + _sum("substr(q.familycode3, 7, 9)", range(1, 10, 2)) + ") % 11 AS 檢查一,",
                "  (" + _sum("q.familycode2", range(2, 26, 2)) + " + " + _sum("q.新條碼一", range(2, 10, 2)) +
                " + " + _sum("substr(q.familycode3, 7, 9)", range(2, 10, 2)) + ") % 11 AS 檢查二",
                "FROM (SELECT p.*,",
                "  substr(p.PAYENDDATE, 2, 6) || substr(p.familycode1, 7, 3) AS 新條碼一,",
                "  (length(p.PAYENDDATE) = 7 AND p.PAYENDDATE NOT GLOB '*[^0-9]*' AND length(p.familycode1) = 9",
                "   AND length(p.familycode3) = 15) AS 條碼可更新",
                "FROM ("] + ["  " + l for l in BILLS_SQL] + [") AS p) AS q) AS r"])

STUDENT_ORDER = "部別, 科, 年, 班, 學號, cancelcode"

STUDENT_ROWS = [
    [("繳款人", "{name}", 0.5), ("身分證字號", "{idno}", 0.5)],
    [("班級", "{班級}", 0.5), ("學號", "{學號}", 0.5)],
    [("報檢職類", "{報檢職類}", 0.5), ("免試別", "{免試別}", 0.5)],
]

FEE_ROWS = [[("收費明細", "檢定規費 {MONEY|#,###,##0} 元 ＋ 報名簡章費 {簡章費|#,###,##0} 元", 1.0)]]
SCHOOL_ROWS = [[("學校地址", "{學校郵遞區號} {學校地址}", 1.0)]]

NOTES_PERSON = ("1.請於繳費期限內持本繳費單至全國各地郵局臨櫃繳納，或以自動櫃員機轉帳（請輸入轉帳銷帳編號）。"
                "2.本收據聯經郵局蓋章後始生效力，請妥為保存。3.逾期未繳者，請洽學校辦理補發繳費單。")
NOTES_REISSUE = ("1.本單為逾期補發之繳費單，請於新繳費期限內至全國各地郵局繳納，原繳費單作廢。"
                 "2.本收據聯經郵局蓋章後始生效力，請妥為保存。")
NOTES_TOPUP = ("1.本單為報名費差額之補繳，請於繳費期限內至全國各地郵局繳納。"
               "2.本收據聯經郵局蓋章後始生效力，請妥為保存。")
NOTES_GROUP = ("1.請於繳費期限內持本繳費單至全國各地郵局臨櫃繳納，或以自動櫃員機轉帳（請輸入轉帳銷帳編號）。"
               "2.本收據聯經郵局蓋章後始生效力，請妥為保存；學校存查聯由學校留存。")
NOTES_POST = ("1.本聯由收款郵局收款後存查，請連同款項交郵局櫃台。2.條碼及銷帳編號請勿折損塗改，"
              "金額經塗改者無效。3.本繳費單限繳納本帳單之金額，不得分次繳納。")
STUB_HINT = "※ 繳費後請將本聯沿虛線剪下，連同郵局收據影本交回導師，以便學校核對。"


def slip(parts_fn, sql=BILLS_SQL):
    return {
        "source": {"sql": sql},
        "orderBy": STUDENT_ORDER,
        "page": {"size": "A4", "orientation": "portrait", "margins": [0, 0, 0, 0]},
        "font": {"family": FONT, "size": 10},
        "detail": {"height": 297, "newPageAfter": True, "items": parts_fn()},
        "noData": {"height": 30, "items": [text(20, 20, 170, 10, "沒有符合條件的繳費單", 14, True, "center")]},
    }


PLAIN_CODES = ("familycode1", "familycode2", "familycode3")
REISSUE_CODES = ("條碼一", "familycode2", "條碼三")


def two_part(title, receipt_rows, payer_line, notes, big_rows=(), codes=PLAIN_CODES):
    h = 148.5
    return lambda: (receipt_part(0, h, title, "繳款人收據聯", receipt_rows, notes, big_rows) + cut_line(h)
                    + post_part(h, h, title, "郵局代收聯", "二", payer_line, NOTES_POST, codes))


def three_part(title, receipt_rows, stub_label, stub_rows, payer_line, notes, stub_hint, codes=PLAIN_CODES, **stub):
    h = 99.0
    return lambda: (receipt_part(0, h, title, "繳款人收據聯", receipt_rows, notes) + cut_line(h)
                    + stub_part(h, h, title, stub_label, stub_rows, stub_hint, **stub) + cut_line(2 * h)
                    + post_part(2 * h, h, title, "郵局代收聯", "三", payer_line, NOTES_POST, codes))


PERSON_PAYER = ("繳款人", "{name}（{idno}）", 1.0)
STUB_ROWS = [
    [("姓名", "{name}", 0.5), ("身分證字號", "{idno}", 0.5)],
    [("班級", "{班級}", 0.5), ("學號", "{學號}", 0.5)],
    [("報檢職類", "{報檢職類}", 0.5), ("免試別", "{免試別}", 0.5)],
]

TOPUP_ROWS = [
    [("繳款人", "{name}", 0.5), ("補繳編號", "{idno}", 0.5)],
    [("補繳原因", "{note}", 1.0)],
]
GROUP_ROWS = [
    [("繳款單位", "{name}", 0.6), ("單位編號", "{idno}", 0.4)],
    [("繳費項目", "現場團體報名 技能檢定報名費", 1.0)],
]
GROUP_SCHOOL_ROWS = [
    [("繳款單位", "{name}", 0.6), ("單位編號", "{idno}", 0.4)],
    [("報名日期", "{ADDDATE|roc}", 0.5), ("經手人", "{Cashier}", 0.5)],
]

LAYOUTS = {
    "00個報繳費單": slip(two_part("報名費繳費單", STUDENT_ROWS, PERSON_PAYER, NOTES_PERSON, FEE_ROWS)),
    "00個報繳費單含回執聯": slip(three_part("報名費繳費單", STUDENT_ROWS, "繳費回執聯", STUB_ROWS, PERSON_PAYER,
                                         NOTES_PERSON, STUB_HINT)),
    "00補繳繳費單": slip(two_part("逾期補發繳費單", STUDENT_ROWS, PERSON_PAYER, NOTES_REISSUE, FEE_ROWS,
                                 codes=REISSUE_CODES), REISSUE_SQL),
    "00補繳繳費單含回執聯": slip(three_part("逾期補發繳費單", STUDENT_ROWS, "繳費回執聯", STUB_ROWS, PERSON_PAYER,
                                         NOTES_REISSUE, STUB_HINT, codes=REISSUE_CODES), REISSUE_SQL),
    "00補繳差額繳費單": slip(two_part("報名費差額補繳單", TOPUP_ROWS, PERSON_PAYER, NOTES_TOPUP, SCHOOL_ROWS)),
    "01團報繳費單": slip(three_part("團體報名費繳費單", GROUP_ROWS, "學校存查聯", GROUP_SCHOOL_ROWS,
                                   ("繳款單位", "{name}（{idno}）", 1.0), NOTES_GROUP,
                                   "※ 本聯由學校出納留存，郵局收款後據以核對銷帳。", use="學校留存",
                                   boxes=("出納簽章", "主辦會計", "學校收件章"))),
}
LAYOUTS["01團報繳費單"]["orderBy"] = "cancelcode"
LAYOUTS["00補繳差額繳費單"]["orderBy"] = "cancelcode"


def dumps(layout):
    """Readable JSON: one item to a line."""
    def one(v):
        return json.dumps(v, ensure_ascii=False)
    out = ["{"]
    keys = list(layout)
    for k, key in enumerate(keys):
        v = layout[key]
        comma = "," if k + 1 < len(keys) else ""
        if isinstance(v, dict) and "items" in v:
            head = {kk: vv for kk, vv in v.items() if kk != "items"}
            out.append('  %s: {%s, "items": [' % (one(key), one(head)[1:-1]))
            out.append(",\n".join("    " + one(i) for i in v["items"]))
            out.append("  ]}" + comma)
        elif key == "source" and isinstance(v.get("sql"), list):
            out.append('  "source": {"sql": [')
            out.append(",\n".join("    " + one(l) for l in v["sql"]))
            out.append("  ]}" + comma)
        else:
            out.append("  %s: %s%s" % (one(key), one(v), comma))
    out.append("}")
    return "\n".join(out)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, layout in LAYOUTS.items():
        path = os.path.join(root, "data", "layouts", name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(dumps(layout) + "\n")
        print(path)


if __name__ == "__main__":
    main()
