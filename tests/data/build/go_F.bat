cd /srv/parvela/Model Folder/
del *.err
..\h8300-as pages.asm -o pages.obj
..\h8300-ld pages.obj -o pages.s20 -T pages.lnk --oformat srec --relax -Map pages.map
if errorlevel 1 pause
..\vorsk plc.plc
if errorlevel 1 pause
..\mellis setup.asm plc.asm tmp.asm
copy tmp.asm plc.asm
del tmp.asm
..\h8300-as plc.asm -o plc.obj
..\h8300-ld plc.obj -o plc.s20 -T plc.lnk --oformat srec --relax -Map plc.map
if errorlevel 1 pause
..\mellis pages.s20 plc.s20 tmp.s20
copy tmp.s20 pages.s20
copy tmp.s20 user.s20
del tmp.s20
