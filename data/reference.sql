-- Reference rows of the shipped data file. The parameters row is empty: the first start
-- asks for the school and the deadlines.
INSERT INTO 系統參數 (YR, STP, examkind, personpaydate, Grouppaydate, UNITCODE, FAMILYBC01,
  FAMILYBC02, PostACCOUNT, schoolcode, cashier, accountant, President, billmode)
VALUES ('', '', '', '', '', '', '', '', '', '', '', '', '', '0');

-- Sample schools of one examination district.
INSERT INTO 學校代碼表 (代碼, 學校, 郵遞區號, 學校地址) VALUES
  ('1', '臨海高級工業職業學校', '802', '高雄市苓雅區海濱路一段12號'),
  ('2', '青山高級商工職業學校', '830', '高雄市鳳山區青年路二段88號'),
  ('3', '柳川高級家事商業職業學校', '403', '臺中市西區柳川東路三段5號'),
  ('4', '北辰高級農工職業學校', '260', '宜蘭縣宜蘭市北辰路101號'),
  ('5', '南屏高級海事水產職業學校', '900', '屏東縣屏東市南屏路7號');

-- Sample trades open to in-school students, with their practical-test fees.
INSERT INTO 在校生報檢職類 (職類代碼, 職類名稱, 術科費用, 檢定限制, 停辦年度, 術科費用另計) VALUES
  ('00400', '一般手工電銲', NULL, NULL, NULL, 'N'),
  ('01300', '冷凍空調裝修', 1690, NULL, NULL, 'N'),
  ('01700', '汽車修護', 1360, NULL, NULL, 'N'),
  ('02000', '工業配線', 1550, NULL, NULL, 'N'),
  ('03000', '室內配線', 1170, NULL, NULL, 'N'),
  ('06700', '電腦輔助機械製圖', 900, NULL, NULL, 'N'),
  ('07700', '中餐烹調', 1540, NULL, NULL, 'N'),
  ('09100', '烘焙食品', 1600, NULL, NULL, 'N'),
  ('09606', '網頁設計', 820, '免術', NULL, 'N'),
  ('11800', '電腦軟體應用', 780, NULL, NULL, 'N'),
  ('12000', '數位電子', 1250, '免學', NULL, 'N'),
  ('17000', '美容', NULL, NULL, NULL, 'Y'),
  ('18100', '女子美髮', 1100, NULL, '112', 'N');

-- Sample special-identity categories.
INSERT INTO 特定對象身份別 (WEAKID, 特定對象) VALUES
  ('1', '低收入戶'),
  ('2', '中低收入戶'),
  ('3', '身心障礙者'),
  ('4', '原住民'),
  ('5', '特殊境遇家庭');
