\begin{equation}
\begin{eqnarray}
\begin{displaymath}
\begin{itemize}
\begin{enumerate}
\begin{description}
\item
\item[]
\begin{array}{ll}
\begin{tabular}{|l|l|}
\begin{table}[htb]
\begin{figure}[htb]
\begin{center}
\begin{flushleft}
\begin{flushright}
\begin{quote}
\begin{verbatim}
\begin{minipage}{6cm}
\begin{tabbing}
\begin{thebibliography}{}
\bibitem{}
\begin{abstract}
\begin{veta}
\begin{definicia}
\begin{priklad}
\begin{eqnarray*}
\frac{}{}
\sqrt{}
\sqrt[]{}
\left( \right)
\section{}
\subsection{}
\subsubsection{}
\paragraph{}
\section*{}
\chapter{}
\part{}
\appendix
\label{}
\ref{}
\pageref{}
\cite{}
\footnote{}
\caption{}
\hline
\newline
\documentclass{article}
\usepackage{}
\begin{document}
\end{document}
\title{}
\author{}
\date{\today}
\maketitle
\tableofcontents
\newtheorem{veta}{Veta}
\newcommand{}{}
\renewcommand{}{}
\input{}
\include{}
\newpage
\noindent
\hspace{}
\vspace{}
\bigskip
\medskip
\hfill
\mbox{}
\ldots

\alpha
\beta
\chi
\delta
\epsilon
\phi
\gamma
\eta
\iota
\varphi
\kappa
\lambda
\mu
\nu
\omega
\pi
\theta
\rho
\sigma
\tau
\upsilon
\vartheta
\varpi
\xi
\psi
\zeta
\varepsilon
\varrho
\varsigma
\ell
\aleph
\hbar
\imath
\jmath
\wp
\Re
\Im
\partial
\infty
\nabla
\emptyset
\forall
\exists
\neg
\prime
\angle
\triangle
\bot
\top
\Delta
\surd
\Phi
\Gamma
\Xi
\Psi
\sharp
\clubsuit
\Lambda
\flat
\natural
\Omega
\Pi
\Theta
\spadesuit
\Sigma
\dagger
\Upsilon
\backslash
\ddagger

\leq
\geq
\neq
\equiv
\approx
\sim
\simeq
\cong
\in
\notin
\ni
\subset
\supset
\subseteq
\supseteq
\propto
\ll
\gg
\mid
\parallel
\perp
\prec
\succ
\preceq
\succeq
\models
\vdash
\dashv
\doteq
\asymp
\smile
\frown
\bowtie
\sqsubseteq
\sqsupseteq
\not=
\not\in
\stackrel{}{}
\leftarrow
\rightarrow
\Leftarrow
\Rightarrow
\leftrightarrow
\Leftrightarrow
\to
\gets
\longleftarrow
\longrightarrow
\Longleftarrow
\Longrightarrow
\longleftrightarrow
\Longleftrightarrow
\uparrow
\downarrow
\updownarrow
\Uparrow
\Downarrow
\Updownarrow
\mapsto
\longmapsto
\iff
\nearrow
\searrow
\swarrow
\nwarrow
\hookrightarrow
\hookleftarrow
\rightleftharpoons
\leftharpoonup

\sum_{}^{}
\prod_{}^{}
\int_{}^{}
\oint
\lim_{}
\sup
\inf
\max
\min
\log
\ln
\exp
\sin
\cos
\tan
\cot
\arcsin
\det
\cdot
\times
\div
\pm
\mp
\cup
\cap
\setminus
\circ
\bullet
\oplus
\otimes
\wedge
\vee
\bigcup_{}^{}
\bigcap_{}^{}
\coprod
\hat{}
\bar{}
\vec{}
\dot{}
\ddot{}
\tilde{}
\widehat{}
\widetilde{}
\overline{}
\underline{}
\check{}
\acute{}
\breve{}
\grave{}
\overbrace{}
\underbrace{}
\textbf{}
\textit{}
\textrm{}
\textsf{}
\texttt{}
\textsc{}
\emph{}
\mathbf{}
\mathit{}
\mathrm{}
\mathsf{}
\mathtt{}
\mathcal{}
\small
\large
\Large
\footnotesize
\textsl{}

\documentclass[a4paper,12pt]{article}
\usepackage[kamenicky]{inputenc}
\begin{document}

\end{document}
y5
matem. farba/klavesy/mat.klav.: 4 4 2 vlnka y (1slo,...5kb2)

 !"#$%&'()*+,-./é+ľščťžýáí:ô<=>?@ABCDEFGHIJKLMNOPQRSTUVWXZYú\ä^_`abcdefghijklmnopqrstuvwxzy{|}~
 !"#$%&'()*+,-./é+ěščřžýáí:ů<=>?@ABCDEFGHIJKLMNOPQRSTUVWXZYú\]^_`abcdefghijklmnopqrstuvwxzy{|}~
`!"#$%&'()*+,-./0123456789:;«=»?@ÁBČĎÉFGHÍJKĹMŇÓPQŔŠŤÚVWXÝŽ[\]^_`ábčďéfghíjkĺmňópqŕšťúvwxýž{|}~
;!"#$%&'()*+,-./0123456789:;<=>?@ÄBČĎĚFGHIJKĽMŇÔPÖŘŠŤŮVÜXYŽ[\]^_`äbčďěfghijkľmňôpöřšťůvüxyž{|}~


áäčďéěíĺľňóôöŕřšťúůüýž
ÁÄČĎÉĚÍĹĽŇÓÔÖŔŘŠŤÚŮÜÝŽ




alpha
approx
arcsin
arccos
arctan
array
author
appendix
abstract
aleph
angle
ast
asymp
acute
amsmath
algebra
algebraický
aritmetický
asymptota
axióma
analytický
absolútna














































































begin
begin{equation}
begin{eqnarray}
begin{itemize}
begin{enumerate}
begin{description}
begin{array}
begin{tabular}
begin{center}
begin{figure}
begin{table}
begin{document}
begin{veta}
begin{definicia}
begin{priklad}
begin{displaymath}
begin{verbatim}
begin{quote}
beta
bar
bigcup
bigcap
bigskip
bibitem
boldmath
bmod
bot
bullet
baselineskip
bod
body
bijekcia
binárny
báza


































































caption
cdot
cdots
chapter
cite
cos
cosh
cot
coth
csc
cup
cap
cong
circ
centering
cline
chi
clubsuit
celé
cyklus
charakteristika















































































delta
det
dim
displaystyle
documentclass
dots
ddots
div
downarrow
ddot
dot
deg
date
dashv
definícia
derivácia
diferenciál
diferenciálna
dôkaz
dôsledok
dimenzia
dokážeme
dostávame
definovaná
deliteľný











































































end
end{equation}
end{eqnarray}
end{itemize}
end{enumerate}
end{description}
end{array}
end{tabular}
end{center}
end{figure}
end{table}
end{document}
end{veta}
end{definicia}
end{priklad}
end{displaymath}
end{verbatim}
end{quote}
emph
epsilon
equiv
eta
exp
exists
emptyset
ell
enumerate
equation
eqnarray
existuje
elipsa
element
exponenciála



































































frac
footnote
forall
flushleft
flushright
figure
fbox
frown
footnotesize
funkcia
funkcie
funkcionál
faktoriál
formula






















































































gamma
geq
gcd
gets
grave
geometria
geometrický
graf
gradient
grupa


























































































hat
hline
hspace
hfill
hbox
hbar
hookrightarrow
huge
hodnota
hodnosť
hyperbola
homomorfizmus
hranica
hustota






















































































item
itemize
int
infty
inf
iota
imath
input
include
integrál
interval
inverzný
izomorfizmus
identita






















































































jmath
jednotka
jednoznačne
jadro
jednotková































































































kappa
ker
kern
konvergencia
konvergentný
konverguje
kvadratický
koeficient
kružnica
krivka
komplexný
kombinácia
kontinuum
korene
kladný





















































































label
lambda
left
leq
ldots
lim
liminf
limsup
log
leftarrow
leftrightarrow
longrightarrow
langle
lceil
lfloor
large
limita
lineárny
lema
logaritmus
lokálne















































































maketitle
mathbf
mathrm
mathit
mathcal
mathsf
mathtt
max
min
mbox
mid
mapsto
medskip
minipage
models
matica
množina
maximum
minimum
metrika
mocnina
monotónny
monotónna













































































newcommand
newpage
newline
newtheorem
noindent
nabla
neq
neg
not
nonumber
normalsize
nech
nerovnica
nerovnosť
norma
nekonečno
nula
nulový


















































































omega
oint
oplus
otimes
odot
overline
overbrace
oslash
ominus
obor
okolie
ortogonálny
obvod
obsah
operátor
ohraničená




















































































par
paragraph
part
partial
phi
psi
prime
prod
propto
parallel
perp
pageref
pagebreak
pmod
prec
preceq
postupnosť
postupnosti
polynóm
priamka
parabola
premenná
predpoklad
platí
podmnožina
permutácia
pravdepodobnosť









































































quad
qquad
quote
quotation
































































































ref
rho
right
rightarrow
renewcommand
rangle
rceil
rfloor
raisebox
rule
rovnica
rovnice
riešenie
rad
racionálny
reálny
rovina
rozdiel
rekurzia
rastúca
















































































section
subsection
subsubsection
sqrt
sum
sin
sinh
sigma
sec
setminus
sim
simeq
subset
subseteq
supset
supseteq
sup
star
smallskip
small
stackrel
surd
spojitá
spojitosť
spojitý
súčet
súčin
súradnice
symetrický
skalár
stred
sústava




































































tableofcontents
title
today
textbf
textit
textrm
texttt
textsf
textsc
tabular
table
tau
theta
tilde
times
top
triangle
tan
tanh
thebibliography
thanks
tiny
teda
teória
tvrdenie
tangenta
trojuholník
transformácia








































































usepackage
underline
underbrace
uparrow
upsilon
unitlength
uhol
určitý
uzavretý
uvažujme


























































































vec
varepsilon
varphi
vartheta
varrho
varsigma
varpi
vee
vdash
vdots
vspace
vfill
verbatim
vbox
veta
vektor
vlastnosť
vzťah
vzdialenosť
výraz
význam
vlastná














































































wedge
widehat
widetilde









































































































































































































































































































zeta
zobrazenie
základ
zlomok
zvyšok
zápis
známe
záver




















































































   
! !
" "
# #
$ $
% %
& &
' '
( (
) )
* *
+ +
, ,
- -
. .
/ /
0 \'e
1 +
2 \v{l}
3 \v{s}
4 \v{c}
5 \v{t}
6 \v{z}
7 \'y
8 \'a
9 \'i
: :
; \^o
< <
= =
> >
? ?
@ @
A A
B B
C C
D D
E E
F F
G G
H H
I I
J J
K K
L L
M M
N N
O O
P P
Q Q
R R
S S
T T
U U
V V
W W
X X
Y Z
Z Y
[ \'u
\ \
] \"a
^ ^
_ _
` `
a a
b b
c c
d d
e e
f f
g g
h h
i i
j j
k k
l l
m m
n n
o o
p p
q q
r r
s s
t t
u u
v v
w w
x x
y z
z y
{ {
| |
} }
~ ~
