-- Saved queries of the classes: the roster joined to the bills of its students (a student's
-- bill is a 報檢資料 row whose idno is the student's 身分證).

-- Every roster student with each of the student's bills; a student without a bill gives one
-- row whose bill columns are Null.
CREATE VIEW 各班級報檢資料 AS
SELECT s.部別, s.科, s.年, s.班, s.學號, s.姓名, s.身分證,
       b.idno AS IDNO, b.prf AS PRF, b.prfname,
       CASE WHEN b.rowid IS NULL THEN NULL
            WHEN b.dstng = 'A' THEN '免學'
            WHEN b.dstng = 'B' THEN '免術'
            ELSE '全測' END AS 免試名稱,
       b.dstngyear,
       nullif(substr(CASE WHEN b.subsidy1 = 'Y' THEN '、審查費' ELSE '' END
                  || CASE WHEN b.subsidy2 = 'Y' THEN '、學科測試費' ELSE '' END
                  || CASE WHEN b.subsidy3 = 'Y' THEN '、術科測試費' ELSE '' END, 2), '') AS 補助項目,
       b.SkillList, b.SUMMONEY AS summoney, b.SchoolCancelMoney, b.print, b.cancelcode,
       CASE WHEN b.prf IS NULL THEN NULL
            ELSE b.prf
                 || CASE WHEN b.dstng = 'A' THEN '免學' WHEN b.dstng = 'B' THEN '免術' ELSE '全測' END
                 || substr(CASE WHEN b.subsidy1 = 'Y' THEN '、審查費' ELSE '' END
                        || CASE WHEN b.subsidy2 = 'Y' THEN '、學科測試費' ELSE '' END
                        || CASE WHEN b.subsidy3 = 'Y' THEN '、術科測試費' ELSE '' END, 2) END AS 報檢職類,
       b.paydate, b.familycode2 AS FAMILYCODE2, b.yr AS YR, b.stp AS STP, b.examkind AS EXAMKIND,
       coalesce(sc.學校, b.vunroperson) AS 學校,
       b.id, b.EnterKind AS enterkind, b.MONEY AS money, b.WEAKID AS weakid, b.PAYENDDATE AS payenddate
FROM 學籍資料 s
LEFT JOIN 報檢資料 b ON b.idno = s.身分證
LEFT JOIN 學校代碼表 sc ON sc.代碼 = b.vunroperson
ORDER BY s.部別, s.科, s.年, s.班, s.學號, b.prf, b.cancelcode;

-- Every bill of a roster student, with the student's roster data.
CREATE VIEW 各班級帳單群組 AS
SELECT s.部別, s.科, s.年, s.班, s.學號, s.姓名, s.身分證,
       b.cancelcode, b.SUMMONEY AS summoney, b.familycode2 AS FAMILYCODE2,
       b.SchoolCancelMoney AS schoolcancelmoney, b.paydate, b.prf, b.print, b.id,
       b.PAYENDDATE AS payenddate
FROM 學籍資料 s
JOIN 報檢資料 b ON b.idno = s.身分證
ORDER BY s.部別, s.科, s.年, s.班, s.學號, b.cancelcode;

-- The classes with unpaid bills, with the number of those bills.
CREATE VIEW 各班級未繳款人數 AS
SELECT 部別, 科, 年, 班, count(*) AS 班級未繳款人數
FROM 各班級帳單群組
WHERE schoolcancelmoney = 0
GROUP BY 部別, 科, 年, 班
ORDER BY 部別, 科, 年, 班;

-- Every bill of a roster student with its amount.
CREATE VIEW 各班級繳費總和 AS
SELECT 部別, 科, 年, 班, 學號, 姓名, cancelcode, sum(summoney) AS 總金額,
       max(schoolcancelmoney) AS schoolcancelmoney
FROM 各班級帳單群組
GROUP BY 部別, 科, 年, 班, 學號, 姓名, cancelcode
ORDER BY 部別, 科, 年, 班, 學號, cancelcode;

-- Per class: the students with a bill and those of them who have paid.
CREATE VIEW 各班級繳款情形清單 AS
SELECT 部別, 科, 年, 班,
       count(DISTINCT 身分證) AS 班級報名人數,
       count(DISTINCT CASE WHEN schoolcancelmoney <> 0 THEN 身分證 END) AS 已繳款人數
FROM 各班級帳單群組
GROUP BY 部別, 科, 年, 班
ORDER BY 部別, 科, 年, 班;
