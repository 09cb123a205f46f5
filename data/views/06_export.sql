-- The registrations handed to the district's convening school: one row per bill, the
-- student's roster columns first. The export copies the columns by position into the
-- template's 報檢資料轉出, whose columns repeat these in number and order.
CREATE VIEW AA報檢資料轉出 AS
SELECT s.身分證, s.姓名, s.出生日期, s.性別, s.部別, s.科, s.年, s.班, s.學號,
       s.通訊郵遞區號, s.通訊地址, s.戶籍郵遞區號, s.戶籍地址, s.行動電話, s.電話,
       b.id, b.yr, b.stp, b.examkind, b.idno AS IDNO, b.EnterKind AS enterkind, b.name,
       b.cancelcode, b.prf, b.prfname, b.dstng,
       CASE WHEN b.EnterKind <> 'V' THEN NULL
            WHEN b.dstng = 'A' THEN '免學' WHEN b.dstng = 'B' THEN '免術' ELSE '全測' END AS 免試名稱,
       b.dstngyear, b.subsidy1, b.subsidy2, b.subsidy3, b.WEAKID, b.SkillList,
       b.MONEY, b.SUMMONEY, b.PAYENDDATE, b.ADDDATE, b.paydate, b.SchoolCancelMoney, b.vunroperson
FROM 報檢資料 b
LEFT JOIN 學籍資料 s ON s.身分證 = b.idno AND b.EnterKind = 'V'
ORDER BY b.id, b.cancelcode;
