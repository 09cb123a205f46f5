-- Statistics per trade. The exemption-type counts are crosstabs, which the engine cannot
-- hold as views: the program spreads the rows of B0報檢人數統計明細 into one column per
-- exemption type that occurs (B4, BB4, B5, BB5 are read through the program's crosstab step).

-- One registration (a bill with a trade) with the marks the crosstabs split by.
CREATE VIEW B0報檢人數統計明細 AS
SELECT b.prf AS 職類代碼,
       CASE WHEN b.dstng = 'A' THEN '免學' WHEN b.dstng = 'B' THEN '免術' ELSE '全測' END AS 免試名稱,
       CASE WHEN b.WEAKID IS NULL OR trim(b.WEAKID) = '' THEN 0 ELSE 1 END AS 特定對象,
       CASE WHEN b.SchoolCancelMoney <> 0 THEN 1 ELSE 0 END AS 已銷帳,
       b.cancelcode, b.id, b.yr, b.vunroperson
FROM 報檢資料 b
WHERE b.prf IS NOT NULL;

-- One row per trade with registrations.
CREATE VIEW B3所有報檢職類級別人數統計交叉資料表 AS
SELECT b.yr AS 年度,
       coalesce(sc.學校, b.vunroperson) AS 學校,
       b.prf AS 職類代碼,
       coalesce(max(t.職類名稱), max(b.prfname)) AS 職類名稱,
       count(*) AS 職類總報檢人數
FROM 報檢資料 b
LEFT JOIN 在校生報檢職類 t ON t.職類代碼 = b.prf
LEFT JOIN 學校代碼表 sc ON sc.代碼 = b.vunroperson
WHERE b.prf IS NOT NULL
GROUP BY b.yr, coalesce(sc.學校, b.vunroperson), b.prf
ORDER BY b.prf;
