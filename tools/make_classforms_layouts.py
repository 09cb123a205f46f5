# Writes the four class form layouts (data/layouts/*.json) of the class forms panels.
import json, os, sys

OUT = sys.argv[1] if len(sys.argv) > 1 else 'data/layouts'
SCHOOL = ("LEFT JOIN (SELECT schoolcode, YR FROM 系統參數 LIMIT 1) AS p ON 1 = 1")
SCHOOLCOLS = ("COALESCE(NULLIF(substr(p.schoolcode, 2), ''), '') AS 學校名稱, COALESCE(p.YR, '') AS yr")

def text(x, y, w, h, t, size=None, bold=None, align=None, valign='middle', shrink=False, wrap=False):
    it = {"type": "text", "x": x, "y": y, "w": w, "h": h, "text": t, "valign": valign}
    f = {}
    if size: f["size"] = size
    if bold is not None: f["bold"] = bold
    if f: it["font"] = f
    if align: it["align"] = align
    if shrink: it["shrink"] = True
    if wrap: it["wrap"] = True
    return it

def line(x, y, x2, y2, width=0.25):
    return {"type": "line", "x": x, "y": y, "x2": x2, "y2": y2, "width": width}

def box(x, y, w, h, width=0.25, fill=None):
    b = {"type": "box", "x": x, "y": y, "w": w, "h": h, "width": width}
    if fill: b["fill"] = fill
    return b

def table(cols, y_head, head_h, row_h, size):
    """cols: (title, width, template, align). Returns (header items, detail items, total width)."""
    head, det = [], []
    x = 0
    for title, w, tmpl, align in cols:
        head.append(box(x, y_head, w, head_h, 0.4, "#e8e8e8"))
        head.append(text(x + 0.5, y_head, w - 1, head_h, title, size=size, bold=True, align='center', wrap=True))
        det.append(box(x, 0, w, row_h, 0.25))
        if tmpl:
            det.append(text(x + 1, 0, w - 2, row_h, tmpl, size=size, align=align, shrink=True))
        x += w
    return head, det, x

def class_line(y, width):
    return text(0, y, width, 6, "部別：{部別}　　科別：{科}　　年級：{年}　　班級：{班}", size=11, bold=True)

def page(orientation):
    return {"size": "A4", "orientation": orientation, "margins": [12, 12, 12, 12]}

def footer_band(width, dated=True):
    items = [text(0, 1, width, 5, "第 {#page} 頁，共 {#pages} 頁", size=8, align='center')]
    if dated:
        items.insert(0, text(0, 1, width, 5, "列印日期：{#today|roc}", size=8, align='left'))
    return {"height": 7, "items": items}

def no_data(width, msg):
    return {"height": 12, "items": [text(0, 3, width, 6, msg, size=11, align='center')]}

def work_table_source():
    return {"sql": [
        "SELECT w.身分證 AS 身分證, w.姓名 AS 姓名, w.出生日期 AS 出生日期, w.性別 AS 性別,",
        "  w.部別 AS 部別, w.科 AS 科, w.年 AS 年, COALESCE(w.班, '') AS 班, w.學號 AS 學號,",
        "  COALESCE(w.部別, '') || '|' || COALESCE(w.科, '') || '|' || COALESCE(w.年, '') || '|' || COALESCE(w.班, '') AS 班級鍵,",
        "  " + SCHOOLCOLS,
        "FROM 空白報名總表列印用 AS w",
        SCHOOL]}

def write(name, layout):
    with open(os.path.join(OUT, name + '.json'), 'w', encoding='utf-8') as f:
        json.dump(layout, f, ensure_ascii=False, indent=1)
        f.write('\n')

# --- 10報名用登錄表: the registration summary the class fills in when it registers (landscape).
W = 273
cols = [("學號", 22, "{學號}", 'center'), ("姓名", 26, "{姓名}", 'center'),
        ("身分證統一編號", 30, "{身分證}", 'center'), ("出生日期", 22, "{出生日期}", 'center'),
        ("性別", 11, "{性別}", 'center'),
        ("報檢職類代碼", 22, "", None), ("報檢職類名稱", 36, "", None),
        ("免試別", 38, "□全測 □免學 □免術", 'center'), ("特定對象身分", 22, "", None),
        ("學生簽名", 26, "", None), ("備註", 18, "", None)]
head, det, tw = table(cols, 22, 11, 9, 9.5)
assert abs(tw - W) < 0.01, tw
write("10報名用登錄表", {
    "source": work_table_source(),
    "orderBy": "部別, 科, 年, 班, 學號, 身分證",
    "page": page("landscape"),
    "font": {"family": "AR PL UMing TW", "size": 10},
    "pageHeader": {"height": 33, "items": [
        text(0, 0, W, 9, "{學校名稱}　{yr}年度在校生技術士技能檢定報名登錄表", size=15, bold=True, align='center'),
        text(0, 9, W, 5, "（報名時填寫：請於報檢職類、免試別及特定對象身分欄填寫，並由學生本人簽名）", size=9, align='center'),
        class_line(15, W)] + head},
    "groups": [{"column": "班級鍵",
                "footer": {"height": 16, "newPageAfter": True, "items": [
                    text(0, 2, 80, 6, "本班學生共 {#count} 人", size=10.5),
                    text(110, 8, 80, 6, "導師簽章：＿＿＿＿＿＿＿＿", size=10.5),
                    text(195, 8, 78, 6, "承辦人：＿＿＿＿＿＿＿＿", size=10.5)]}}],
    "detail": {"height": 9, "items": det},
    "pageFooter": footer_band(W),
    "noData": no_data(W, "選取的班級沒有學生資料")})

# --- 10報名調查表: the survey handed to the class before registration (portrait).
W = 186
cols = [("學號", 22, "{學號}", 'center'), ("姓名", 26, "{姓名}", 'center'),
        ("是否報名", 24, "□是　□否", 'center'), ("欲報檢職類名稱", 46, "", None),
        ("免試別", 38, "□全測 □免學 □免術", 'center'), ("學生簽名", 30, "", None)]
head, det, tw = table(cols, 30, 8, 9, 9.5)
assert abs(tw - W) < 0.01, tw
write("10報名調查表", {
    "source": work_table_source(),
    "orderBy": "部別, 科, 年, 班, 學號, 身分證",
    "page": page("portrait"),
    "font": {"family": "AR PL UMing TW", "size": 10},
    "pageHeader": {"height": 39, "items": [
        text(0, 0, W, 9, "{學校名稱}　{yr}年度在校生技術士技能檢定報名調查表", size=15, bold=True, align='center'),
        text(0, 10, W, 12, "說明：請同學勾選是否參加本次技能檢定，欲報名者請填寫報檢職類名稱並勾選免試別，"
             "簽名後交由導師彙整送交承辦處室。", size=9.5, wrap=True, valign='top'),
        class_line(23, W)] + head},
    "groups": [{"column": "班級鍵",
                "footer": {"height": 16, "newPageAfter": True, "items": [
                    text(0, 2, 70, 6, "本班學生共 {#count} 人", size=10.5),
                    text(70, 8, 60, 6, "導師簽章：＿＿＿＿＿＿", size=10.5),
                    text(130, 8, 56, 6, "承辦人：＿＿＿＿＿＿", size=10.5)]}}],
    "detail": {"height": 9, "items": det},
    "pageFooter": footer_band(W),
    "noData": no_data(W, "選取的班級沒有學生資料")})

# --- 03班級繳費情形清單: per class, every bill with its payment state (portrait).
W = 186
cols = [("學號", 20, "{學號}", 'center'), ("姓名", 24, "{姓名}", 'center'),
        ("報檢職類", 50, "{職類}", 'left'), ("應繳金額", 22, "{summoney|#,###,##0}", 'right'),
        ("繳費狀態", 18, "{繳費狀態}", 'center'), ("繳費日期", 22, "{paydate}", 'center'),
        ("銷帳編號", 30, "{cancelcode}", 'center')]
head, det, tw = table(cols, 24, 8, 7.5, 9.5)
assert abs(tw - W) < 0.01, tw
write("03班級繳費情形清單", {
    "source": {"sql": [
        "SELECT g.部別 AS 部別, g.科 AS 科, g.年 AS 年, COALESCE(g.班, '') AS 班, g.學號 AS 學號, g.姓名 AS 姓名,",
        "  g.cancelcode AS cancelcode, g.summoney AS summoney, g.schoolcancelmoney AS schoolcancelmoney,",
        "  COALESCE(g.paydate, '') AS paydate,",
        "  COALESCE(g.prf, '') || CASE WHEN t.職類名稱 IS NULL THEN '' ELSE ' ' || t.職類名稱 END AS 職類,",
        "  CASE WHEN g.schoolcancelmoney <> 0 THEN '已繳費' ELSE '未繳費' END AS 繳費狀態,",
        "  CASE WHEN g.schoolcancelmoney <> 0 THEN 1 ELSE 0 END AS 已繳筆數,",
        "  CASE WHEN g.schoolcancelmoney <> 0 THEN 0 ELSE 1 END AS 未繳筆數,",
        "  CASE WHEN g.schoolcancelmoney <> 0 THEN g.summoney ELSE 0 END AS 已繳金額,",
        "  CASE WHEN g.schoolcancelmoney <> 0 THEN 0 ELSE g.summoney END AS 未繳金額,",
        "  COALESCE(g.部別, '') || '|' || COALESCE(g.科, '') || '|' || COALESCE(g.年, '') || '|' || COALESCE(g.班, '') AS 班級鍵,",
        "  " + SCHOOLCOLS,
        "FROM 各班級帳單群組 AS g",
        "LEFT JOIN 在校生報檢職類 AS t ON t.職類代碼 = g.prf",
        SCHOOL]},
    "orderBy": "部別, 科, 年, 班, 學號, cancelcode",
    "page": page("portrait"),
    "font": {"family": "AR PL UMing TW", "size": 10},
    "pageHeader": {"height": 33, "items": [
        text(0, 0, W, 9, "{學校名稱}　{yr}年度在校生技能檢定班級繳費情形清單", size=15, bold=True, align='center'),
        class_line(12, W),
        text(0, 12, W, 6, "列印日期：{#today|roc}", size=9, align='right')] + head},
    "groups": [{"column": "班級鍵",
                "footer": {"height": 22, "newPageAfter": True, "items": [
                    text(0, 2, W, 6, "本班帳單共 {#count} 筆，應繳合計 {#sum:summoney|#,###,##0} 元", size=10.5),
                    text(0, 8, W, 6, "已繳費 {#sum:已繳筆數} 筆，計 {#sum:已繳金額|#,###,##0} 元；"
                         "未繳費 {#sum:未繳筆數} 筆，計 {#sum:未繳金額|#,###,##0} 元", size=10.5),
                    text(110, 15, 76, 6, "導師簽章：＿＿＿＿＿＿＿＿", size=10.5)]}}],
    "detail": {"height": 7.5, "items": det},
    "pageFooter": footer_band(W, dated=False),
    "noData": no_data(W, "選取的班級沒有報檢資料")})

# --- 02班級報檢清單: per class, every registration with its trade and exemption (landscape).
W = 273
cols = [("學號", 22, "{學號}", 'center'), ("姓名", 26, "{姓名}", 'center'),
        ("身分證統一編號", 30, "{身分證}", 'center'), ("職類代碼", 18, "{PRF}", 'center'),
        ("報檢職類名稱", 50, "{職類名稱}", 'left'), ("免試別", 16, "{免試名稱}", 'center'),
        ("免試年度", 16, "{dstngyear}", 'center'), ("特定對象補助項目", 45, "{補助項目}", 'left'),
        ("應繳金額", 26, "{summoney|#,###,##0}", 'right'), ("繳費狀態", 24, "{繳費狀態}", 'center')]
head, det, tw = table(cols, 24, 8, 7.5, 9.5)
assert abs(tw - W) < 0.01, tw
write("02班級報檢清單", {
    "source": {"sql": [
        "SELECT d.部別 AS 部別, d.科 AS 科, d.年 AS 年, COALESCE(d.班, '') AS 班, d.學號 AS 學號, d.姓名 AS 姓名,",
        "  d.身分證 AS 身分證, d.PRF AS PRF, COALESCE(t.職類名稱, d.prfname, '') AS 職類名稱,",
        "  d.免試名稱 AS 免試名稱, COALESCE(d.dstngyear, '') AS dstngyear, COALESCE(d.補助項目, '') AS 補助項目,",
        "  d.summoney AS summoney, d.SchoolCancelMoney AS schoolcancelmoney, d.cancelcode AS cancelcode,",
        "  CASE WHEN d.SchoolCancelMoney <> 0 THEN '已繳費' ELSE '未繳費' END AS 繳費狀態,",
        "  COALESCE(d.部別, '') || '|' || COALESCE(d.科, '') || '|' || COALESCE(d.年, '') || '|' || COALESCE(d.班, '') AS 班級鍵,",
        "  " + SCHOOLCOLS,
        "FROM 各班級報檢資料 AS d",
        "LEFT JOIN 在校生報檢職類 AS t ON t.職類代碼 = d.PRF",
        SCHOOL,
        "WHERE d.cancelcode IS NOT NULL"]},
    "orderBy": "部別, 科, 年, 班, 學號, PRF, cancelcode",
    "page": page("landscape"),
    "font": {"family": "AR PL UMing TW", "size": 10},
    "pageHeader": {"height": 33, "items": [
        text(0, 0, W, 9, "{學校名稱}　{yr}年度在校生技術士技能檢定班級報檢清單", size=15, bold=True, align='center'),
        class_line(12, W),
        text(0, 12, W, 6, "列印日期：{#today|roc}", size=9, align='right')] + head},
    "groups": [{"column": "班級鍵",
                "footer": {"height": 16, "newPageAfter": True, "items": [
                    text(0, 2, W, 6, "本班報檢共 {#count} 筆，應繳合計 {#sum:summoney|#,###,##0} 元", size=10.5),
                    text(195, 9, 78, 6, "導師簽章：＿＿＿＿＿＿＿＿", size=10.5)]}}],
    "detail": {"height": 7.5, "items": det},
    "pageFooter": footer_band(W, dated=False),
    "noData": no_data(W, "選取的班級沒有報檢資料")})
