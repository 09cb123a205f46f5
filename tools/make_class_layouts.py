#!/usr/bin/env python3
# Writes the class print layouts (02班級繳費單簽收單, BB報名表確認單, AA報名表) into data/layouts.
# Run from /work/main. The JSON files are what the data file holds; this script is their source.
import json, os

W = 180.0  # A4 portrait inside 15 mm margins

def text(x, y, w, h, t, size=None, bold=None, align=None, valign=None, wrap=False, shrink=False):
    it = {"type": "text", "x": x, "y": y, "w": w, "h": h, "text": t}
    f = {}
    if size is not None: f["size"] = size
    if bold is not None: f["bold"] = bold
    if f: it["font"] = f
    if align: it["align"] = align
    if valign: it["valign"] = valign
    if wrap: it["wrap"] = True
    if shrink: it["shrink"] = True
    return it

def box(x, y, w, h, width=0.25, fill=None):
    it = {"type": "box", "x": x, "y": y, "w": w, "h": h, "width": width}
    if fill: it["fill"] = fill
    return it

def line(x, y, x2, y2, width=0.25):
    return {"type": "line", "x": x, "y": y, "x2": x2, "y2": y2, "width": width}

def page():
    return {"size": "A4", "orientation": "portrait", "margins": [15, 12, 15, 12]}

# The work table with the school's name and a key per class (the report starts a page per class).
WORK_SOURCE = [
    "SELECT w.YR AS YR, w.部別 AS 部別, w.科 AS 科, w.年 AS 年, COALESCE(w.班, '') AS 班,",
    "  w.學號 AS 學號, w.姓名 AS 姓名, w.SUMMONEY AS SUMMONEY, w.確定職類 AS 確定職類,",
    "  COALESCE(NULLIF(substr(p.schoolcode, 2), ''), w.學校, '') AS 學校名稱,",
    "  COALESCE(w.部別, '') || '|' || COALESCE(w.科, '') || '|' || COALESCE(w.年, '') || '|' || COALESCE(w.班, '') AS 班級鍵,",
    # A student's bills of one amount share a line: the class's slips are counted apart.
    "  (SELECT count(d.cancelcode) FROM 各班級報檢資料 AS d WHERE d.部別 = w.部別 AND d.科 = w.科 AND d.年 = w.年",
    "    AND COALESCE(d.班, '') = COALESCE(w.班, '') AND d.PRF IS NOT NULL AND d.SchoolCancelMoney = 0) AS 繳費單張數,",
    "  (SELECT COALESCE(sum(d.summoney), 0) FROM 各班級報檢資料 AS d WHERE d.部別 = w.部別 AND d.科 = w.科 AND d.年 = w.年",
    "    AND COALESCE(d.班, '') = COALESCE(w.班, '') AND d.PRF IS NOT NULL AND d.SchoolCancelMoney = 0) AS 繳費單金額",
    "FROM 班級報名清單報表用 AS w",
    "LEFT JOIN (SELECT schoolcode FROM 系統參數 LIMIT 1) AS p ON 1 = 1",
]

def class_sheet(title, columns, row_height, instruction, footer_items, no_data):
    """A sheet per class: one line per student of the work table."""
    head_top = 30.0 if instruction else 22.0
    ph_items = [
        text(0, 0, W, 8, "{學校名稱}　{YR}年度在校生技術士技能檢定", size=14, bold=True, align="center"),
        text(0, 8, W, 8, title, size=15, bold=True, align="center"),
        text(0, 16, 120, 6, "班級：{部別}　{科}　{年}　{班}", size=11),
        text(120, 16, 60, 6, "列印日期：{#today|roc}", size=9, align="right"),
    ]
    if instruction:
        ph_items.append(text(0, 22, W, 8, instruction, size=9, wrap=True))
    x = 0.0
    for caption, width, _field, _align in columns:
        ph_items.append(box(x, head_top, width, 7, fill="#e8e8e8"))
        ph_items.append(text(x, head_top, width, 7, caption, size=10, bold=True, align="center", valign="middle"))
        x += width
    detail = []
    x = 0.0
    for _caption, width, field, align in columns:
        detail.append(box(x, 0, width, row_height))
        if field:
            detail.append(text(x + 1, 0, width - 2, row_height, field, size=10, align=align, valign="middle", shrink=True))
        x += width
    return {
        "source": {"sql": WORK_SOURCE},
        "orderBy": "部別, 科, 年, 班, 學號, 確定職類",
        "page": page(),
        "font": {"family": "AR PL UMing TW", "size": 10},
        "pageHeader": {"height": head_top + 7, "items": ph_items},
        "groups": [{
            "column": "班級鍵",
            "header": {"height": 0.1, "newPageBefore": True, "items": []},
            "footer": {"height": 34, "items": footer_items},
        }],
        "detail": {"height": row_height, "items": detail},
        "pageFooter": {"height": 7, "items": [
            text(0, 2, W, 5, "第 {#page} 頁，共 {#pages} 頁", size=9, align="center")]},
        "noData": {"height": 12, "items": [text(0, 3, W, 6, no_data, size=11, align="center")]},
    }

def sign_off():
    # The trade label with its subsidies is the longest text: its column takes what the others spare.
    cols = [("學號", 21, "{學號}", "center"), ("姓名", 22, "{姓名}", "center"),
            ("報檢職類", 77, "{確定職類}", "left"), ("應繳金額", 20, "{SUMMONEY|#,###,##0}", "right"),
            ("學生簽收", 26, None, None), ("備註", 14, None, None)]
    footer = [
        text(0, 2, 88, 6, "本班未繳繳費單共 {繳費單張數} 張，計 {繳費單金額|#,###,##0} 元", size=10),
        text(88, 2, W - 88, 6, "本班共 {#count} 筆，應繳金額合計 {#sum:SUMMONEY|#,###,##0} 元", size=10.5, bold=True, align="right"),
        text(0, 9, W, 10, "說明：繳費單請學生親自簽收；請於繳費期限前至郵局繳費，繳費後收據請自行妥善保存。"
                          "本簽收單由導師收齊後送交承辦單位存查。", size=9, wrap=True),
        text(0, 24, 90, 7, "導師簽章：＿＿＿＿＿＿＿＿＿＿", size=11),
        text(90, 24, 90, 7, "承辦人：＿＿＿＿＿＿＿＿＿＿", size=11, align="right"),
    ]
    return class_sheet("班級報檢清單及繳費單簽收單", cols, 8.5, None, footer, "目前沒有班級報檢資料")

def confirmation():
    cols = [("學號", 21, "{學號}", "center"), ("姓名", 22, "{姓名}", "center"),
            ("報檢職類（免試別／補助）", 81, "{確定職類}", "left"), ("應繳金額", 20, "{SUMMONEY|#,###,##0}", "right"),
            ("學生確認簽名", 36, None, None)]
    footer = [
        text(0, 2, W, 6, "本班共 {#count} 筆報名資料", size=10.5, bold=True, align="right"),
        text(0, 9, W, 10, "以上報名資料經學生本人確認無誤；如有錯誤，請於簽名欄旁註明正確資料，並於報名截止前告知導師更正。",
             size=9, wrap=True),
        text(0, 24, 90, 7, "導師簽章：＿＿＿＿＿＿＿＿＿＿", size=11),
        text(90, 24, 90, 7, "確認日期：＿＿＿年＿＿月＿＿日", size=11, align="right"),
    ]
    instruction = ("請同學詳細核對下列報名資料（報檢職類、免試別及補助項目），確認無誤後於「學生確認簽名」欄親自簽名。")
    return class_sheet("報名表確認單", cols, 10, instruction, footer, "目前沒有班級報名資料")

def registration_form():
    src = [
        "SELECT b.cancelcode AS cancelcode, b.SUMMONEY AS summoney, b.SchoolCancelMoney AS schoolcancelmoney,",
        "  s.部別 AS 部別, s.科 AS 科, s.年 AS 年, COALESCE(s.班, '') AS 班, s.學號 AS 學號,",
        "  b.name AS 姓名, b.idno AS 身分證, s.出生日期 AS 出生日期, s.性別 AS 性別,",
        "  TRIM(COALESCE(s.通訊郵遞區號, '') || ' ' || COALESCE(s.通訊地址, '')) AS 通訊地址,",
        "  s.電話 AS 電話, s.行動電話 AS 行動電話,",
        "  b.prf AS prf, COALESCE(t.職類名稱, b.prfname) AS 職類名稱,",
        "  CASE WHEN b.dstng = 'A' THEN '免學' WHEN b.dstng = 'B' THEN '免術' ELSE '全測' END AS 免試別,",
        "  CASE WHEN b.dstng IN ('A', 'B') THEN COALESCE(b.dstngyear, '') ELSE '' END AS 免試年度,",
        "  COALESCE((SELECT min(w.特定對象) FROM 特定對象身份別 AS w WHERE b.WEAKID IS NOT NULL AND substr(w.WEAKID, 1, 1) = b.WEAKID), '無') AS 特定對象,",
        "  COALESCE(NULLIF(substr(CASE WHEN b.subsidy1 = 'Y' THEN '、審查費' ELSE '' END",
        "    || CASE WHEN b.subsidy2 = 'Y' THEN '、學科測試費' ELSE '' END",
        "    || CASE WHEN b.subsidy3 = 'Y' THEN '、術科測試費' ELSE '' END, 2), ''), '無') AS 補助項目,",
        "  COALESCE(b.SkillList, '') AS 檢定項目, b.PAYENDDATE AS 繳費期限, b.yr AS YR,",
        "  COALESCE(NULLIF(substr(p.schoolcode, 2), ''), '') AS 學校名稱",
        "FROM 報檢資料 AS b",
        "JOIN 學籍資料 AS s ON s.身分證 = b.idno",
        "LEFT JOIN 在校生報檢職類 AS t ON t.職類代碼 = b.prf",
        "LEFT JOIN (SELECT schoolcode FROM 系統參數 LIMIT 1) AS p ON 1 = 1",
        "WHERE b.EnterKind = 'V' AND b.SchoolCancelMoney = 0",
    ]
    items = [
        text(0, 0, W, 9, "{學校名稱}", size=15, bold=True, align="center"),
        text(0, 9, W, 10, "{YR}年度在校生技術士技能檢定（丙級）報名表", size=17, bold=True, align="center"),
        text(0, 21, 90, 6, "班級：{部別}　{科}　{年}　{班}", size=10.5),
        text(90, 21, 90, 6, "銷帳編號：{cancelcode}", size=10.5, align="right"),
    ]
    top = 28.0
    lw = 30.0           # label column
    vw = 50.0           # value column (left pair)
    photo_w = 40.0
    rh = 11.0
    # Rows beside the photo: label, value, label, value (the second pair narrower).
    left = [("姓　　名", "{姓名}", "身分證統一編號", "{身分證}"),
            ("出生日期", "{出生日期}", "性　　別", "{性別}"),
            ("學　　號", "{學號}", "年級班級", "{年}{班}"),
            ("部　　別", "{部別}", "科　　別", "{科}")]
    pair_w = W - photo_w  # 140
    lw2, vw2 = 28.0, pair_w - lw - vw - 28.0  # 32
    y = top
    for a, av, b, bv in left:
        items += [box(0, y, lw, rh, fill="#eeeeee"), text(0, y, lw, rh, a, align="center", valign="middle", size=10.5),
                  box(lw, y, vw, rh), text(lw + 2, y, vw - 4, rh, av, valign="middle", size=11, shrink=True),
                  box(lw + vw, y, lw2, rh, fill="#eeeeee"),
                  text(lw + vw, y, lw2, rh, b, align="center", valign="middle", size=9.5, shrink=True),
                  box(lw + vw + lw2, y, vw2, rh),
                  text(lw + vw + lw2 + 1, y, vw2 - 2, rh, bv, valign="middle", size=10.5, shrink=True)]
        y += rh
    items += [box(pair_w, top, photo_w, 4 * rh),
              text(pair_w + 3, top + 8, photo_w - 6, 4 * rh - 16,
                   "請黏貼最近三個月內二吋正面半身脫帽照片", size=9, align="center", valign="middle", wrap=True)]
    # Full-width rows.
    full = [("通訊地址", "{通訊地址}"),
            ("聯絡電話", "電話：{電話}　　行動電話：{行動電話}"),
            ("報檢職類", "{prf}　{職類名稱}　（丙級）"),
            ("檢定項目", "{檢定項目}"),
            ("免試別", "{免試別}　　免試年度：{免試年度}"),
            ("特定對象身分", "{特定對象}"),
            ("補助項目", "{補助項目}"),
            ("應繳費用", "新臺幣 {summoney|#,###,##0} 元　　繳費期限：{繳費期限|roc}")]
    for a, av in full:
        items += [box(0, y, lw, rh, fill="#eeeeee"), text(0, y, lw, rh, a, align="center", valign="middle", size=10.5),
                  box(lw, y, W - lw, rh), text(lw + 2, y, W - lw - 4, rh, av, valign="middle", size=11, shrink=True)]
        y += rh
    y += 4
    items.append(text(0, y, W, 16,
                      "切結事項：本人保證以上所填資料及所附證件均屬確實，並已詳閱報名簡章之規定；"
                      "如有不實或不符報檢資格，願負一切責任並同意撤銷報檢資格，所繳費用依規定辦理退費。",
                      size=10, wrap=True))
    y += 20
    items += [text(0, y, 90, 8, "報檢人簽名：＿＿＿＿＿＿＿＿", size=11),
              text(90, y, 90, 8, "填表日期：＿＿＿年＿＿月＿＿日", size=11, align="right")]
    y += 14
    items += [box(0, y, W / 3, 8, fill="#eeeeee"), text(0, y, W / 3, 8, "導師簽章", align="center", valign="middle"),
              box(W / 3, y, W / 3, 8, fill="#eeeeee"), text(W / 3, y, W / 3, 8, "承辦單位審核", align="center", valign="middle"),
              box(2 * W / 3, y, W / 3, 8, fill="#eeeeee"), text(2 * W / 3, y, W / 3, 8, "備註", align="center", valign="middle")]
    y += 8
    items += [box(0, y, W / 3, 22), box(W / 3, y, W / 3, 22), box(2 * W / 3, y, W / 3, 22)]
    y += 26
    items.append(text(0, y, W, 6, "本表請於繳費後連同繳費收據影本交由導師彙整送交承辦單位。", size=9))
    y += 8
    return {
        "source": {"sql": src},
        "orderBy": "部別, 科, 年, 班, 學號, cancelcode",
        "page": page(),
        "font": {"family": "AR PL UMing TW", "size": 10},
        "detail": {"height": y, "newPageAfter": True, "items": items},
        "noData": {"height": 12, "items": [text(0, 3, W, 6, "目前沒有可列印之報名表資料", size=11, align="center")]},
    }

def write(name, layout):
    path = os.path.join("data", "layouts", name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(layout, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(path)

write("02班級繳費單簽收單", sign_off())
write("BB報名表確認單", confirmation())
write("AA報名表", registration_form())
