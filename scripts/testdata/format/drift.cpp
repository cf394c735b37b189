// Drifts from the house format on purpose.
int  Sum( int a,int b ){return a+b;}
